"""The game's vocabulary: concrete Arabic nouns grouped into themes.

Every entry is one line: the word, the Fluent Emoji Flat icon that shows it, the zone of the
picture it belongs in (sky, water, surface for things that float, wall or ground), its size
tier (S, M, L) and an English gloss.
Words are written in base letters only, without diacritics; a two-word name is written without
its space, as crosswords do. A word may sit in several themes; it then keeps one icon.

Each theme also names the scene its pictures are drawn on (see scene.py).
"""

THEMES = {}


def theme(key, title, scene, lines):
    words = []
    for line in lines.strip().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        word, icon, zone, size, gloss = line.split(None, 4)
        words.append({"word": word, "icon": icon, "zone": zone, "size": size, "gloss": gloss})
    THEMES[key] = {"key": key, "title": title, "scene": scene, "words": words}


theme("fruit", "فواكه", "orchard", """
تفاحة red-apple ground M apple
موز banana ground M bananas
عنب grapes ground M grapes
برتقالة tangerine ground M orange
ليمون lemon ground M lemon
فراولة strawberry ground M strawberry
كرز cherries ground M cherries
خوخ peach ground M peach
كمثرى pear ground M pear
أناناس pineapple ground M pineapple
بطيخ watermelon ground L watermelon
شمام melon ground M melon
مانجو mango ground M mango
كيوي kiwi-fruit ground M kiwi
جوزالهند coconut ground M coconut
توت blueberries ground M berries
زيتون olive ground M olives
كستناء chestnut ground M chestnut
أفوكادو avocado ground M avocado
سلة basket ground M basket
ليم lime ground M lime
""")

theme("vegetables", "خضار", "field", """
جزر carrot ground M carrot
بصل onion ground M onion
ثوم garlic ground M garlic
ذرة ear-of-corn ground M corn
طماطم tomato ground M tomato
خيار cucumber ground M cucumber
بطاطا potato ground M potato
باذنجان eggplant ground M aubergine
فلفل bell-pepper ground M pepper
فلفلحار hot-pepper ground M chilli
بروكلي broccoli ground M broccoli
فطر brown-mushroom ground M mushroom
زنجبيل ginger-root ground M ginger
بازلاء pea-pod ground M peas
سبانخ leafy-green ground M spinach
فول beans ground M beans
فولسوداني peanuts ground M peanuts
بطاطاحلوة roasted-sweet-potato ground M sweet_potato
سلطة green-salad ground M salad
جرار tractor ground L tractor
مزارع farmer ground L farmer
زيتون olive ground M olives
""")

theme("food", "طعام", "kitchen", """
خبز bread ground M bread
جبنة cheese-wedge ground M cheese
بيضة egg ground S egg
أرز cooked-rice ground M rice
لحم cut-of-meat ground M meat
عسل honey-pot ground M honey
ملح salt ground S salt
حليب glass-of-milk ground M milk
قهوة hot-beverage ground M coffee
كعكة birthday-cake ground L cake
فطيرة pie ground M pie
بيتزا pizza ground M pizza
شطيرة sandwich ground M sandwich
هامبرغر hamburger ground M burger
نقانق hot-dog ground M hot_dog
معكرونة spaghetti ground M spaghetti
حساء steaming-bowl ground M soup
فشار popcorn ground M popcorn
بسكويت cookie ground S biscuit
دونات doughnut ground S doughnut
حلوى candy ground S sweet
مصاصة lollipop ground S lollipop
شوكولاتة chocolate-bar ground M chocolate
مثلجات ice-cream ground M ice_cream
زبدة butter ground M butter
كرواسون croissant ground M croissant
بطاطامقلية french-fries ground M chips
فلافل falafel ground M falafel
فطائر pancakes ground M pancakes
رغيف flatbread ground M flatbread
عصير tropical-drink ground S juice
عيدان chopsticks ground M chopsticks
لحممشوي meat-on-bone ground M roast_meat
دجاجمشوي poultry-leg ground M roast_chicken
جمبريمقلي fried-shrimp ground M fried_prawn
تاكو taco ground M taco
بوريتو burrito ground M burrito
سوشي sushi ground M sushi
كاري curry-rice ground M curry
""")

theme("kitchen", "مطبخ", "kitchen", """
إبريق teapot ground M teapot
فنجان teacup-without-handle ground S cup
كوب cup-with-straw ground S cup
صحن fork-and-knife-with-plate ground M plate
ملعقة spoon ground M spoon
سكين kitchen-knife ground M knife
مقلاة cooking ground M frying_pan
قدر pot-of-food ground M pot
وعاء bowl-with-spoon ground M bowl
مرطبان jar ground M jar
ملح salt ground S salt
عسل honey-pot ground M honey
خبز bread ground M bread
بيضة egg ground S egg
جبنة cheese-wedge ground M cheese
حليب glass-of-milk ground M milk
قهوة hot-beverage ground M coffee
زبدة butter ground M butter
حساء steaming-bowl ground M soup
عيدان chopsticks ground M chopsticks
رضاعة baby-bottle ground S baby_bottle
ساعة mantelpiece-clock wall M clock
علبةطعام bento-box ground M lunch_box
معلبات canned-food ground M tin
""")

theme("farm", "مزرعة", "farm", """
بقرة cow ground L cow
حصان horse ground L horse
حمار donkey ground L donkey
خروف ram ground M ram
نعجة ewe ground M ewe
ماعز goat ground M goat
ديك rooster ground M rooster
دجاجة chicken ground M hen
كتكوت baby-chick ground S chick
بطة duck ground M duck
إوزة goose ground M goose
ديكرومي turkey ground M turkey
أرنب rabbit ground M rabbit
كلب dog ground M dog
قطة cat ground M cat
فأر mouse ground S mouse
جرار tractor ground L tractor
مزارع farmer ground L farmer
ثور ox ground L ox
جاموس water-buffalo ground L buffalo
سنبلة sheaf-of-rice ground M ears_of_grain
دلو bucket ground S bucket
سلة basket ground M basket
بيض nest-with-eggs ground S eggs
""")

theme("savanna", "حيوانات برية", "savanna", """
أسد lion ground L lion
نمر tiger ground L tiger
فيل elephant ground L elephant
زرافة giraffe ground L giraffe
قرد monkey ground M monkey
غوريلا gorilla ground L gorilla
فهد leopard ground L leopard
حماروحشي zebra ground L zebra
وحيدالقرن rhinoceros ground L rhino
فرسالنهر hippopotamus ground L hippo
تمساح crocodile ground L crocodile
غزال deer ground L deer
جمل two-hump-camel ground L camel
كنغر kangaroo ground L kangaroo
نسر eagle sky M eagle
ببغاء parrot sky M parrot
أفعى snake ground M snake
جاموس water-buffalo ground L buffalo
سحلية lizard ground M lizard
نخلة palm-tree ground L palm
فلامنغو flamingo ground L flamingo
""")

theme("forest", "غابة", "forest", """
ثعلب fox ground M fox
ذئب wolf ground M wolf
سنجاب chipmunk ground S squirrel
قنفذ hedgehog ground S hedgehog
راكون raccoon ground M raccoon
ظربان skunk ground M skunk
كسلان sloth ground M sloth
قندس beaver ground M beaver
غرير badger ground M badger
بومة owl sky M owl
أيل moose ground L moose
غزال deer ground L deer
خفاش bat sky M bat
باندا panda ground L panda
كوالا koala ground M koala
إنسانالغاب orangutan ground L orangutan
قضاعة otter ground M otter
حلزون snail ground S snail
فطر brown-mushroom ground S mushroom
صنوبر evergreen-tree ground L pine
شجرة deciduous-tree ground L tree
ضفدع frog ground S frog
أرنب rabbit ground M rabbit
قرد monkey ground M monkey
ديناصور sauropod ground L dinosaur
""")

theme("sea", "بحر", "sea", """
سمكة fish water M fish
حوت spouting-whale water L whale
قرش shark water L shark
دلفين dolphin water L dolphin
أخطبوط octopus water M octopus
حبار squid water M squid
سلطعون crab ground M crab
جمبري shrimp water S shrimp
كركند lobster water M lobster
محار oyster ground S oyster
صدفة spiral-shell ground S shell
مرجان coral water M coral
قنديلالبحر jellyfish water M jellyfish
سلحفاة turtle water M turtle
فقمة seal ground M seal
بطريق penguin ground M penguin
سمكةملونة tropical-fish water M tropical_fish
مرساة anchor water M anchor
سفينة ship surface L ship
باخرة passenger-ship surface L liner
مركبشراعي sailboat surface L sailing_boat
زورق canoe surface M canoe
قارب motor-boat surface L motor_boat
زورقسريع speedboat surface L speedboat
عبارة ferry surface L ferry
موجة water-wave surface M wave
عوامة ring-buoy surface M ring_buoy
صنارة fishing-pole ground M fishing_rod
جزيرة desert-island surface L island
نظارةغوص diving-mask ground M diving_mask
حوتأزرق whale water L blue_whale
""")

theme("beach", "شاطئ", "beach", """
شمس sun sky L sun
شمسية umbrella-on-ground ground L beach_umbrella
نظارةشمسية sunglasses ground M sunglasses
نخلة palm-tree ground L palm
جوزالهند coconut ground M coconut
مثلجات ice-cream ground M ice_cream
عصير tropical-drink ground M juice
قبعة womans-hat ground M sun_hat
صندل womans-sandal ground M sandal
دلو bucket ground S bucket
صدفة spiral-shell ground S shell
سلطعون crab ground M crab
موجة water-wave surface M wave
مركبشراعي sailboat surface L sailing_boat
طائرةورقية kite sky M kite
عوامة ring-buoy surface M ring_buoy
جزيرة desert-island surface L island
نظارةغوص diving-mask ground M diving_mask
دلفين dolphin water L dolphin
سمكة fish water M fish
قارب motor-boat surface L motor_boat
غيمة cloud sky M cloud
بطيخ watermelon ground M watermelon
ثوبسباحة one-piece-swimsuit ground M swimsuit
""")

theme("weather", "طقس", "sky", """
شمس sun sky L sun
قمر full-moon sky M moon
هلال crescent-moon sky M crescent
نجمة star sky S star
غيمة cloud sky M cloud
مطر cloud-with-rain sky M rain
برق high-voltage sky M lightning
رعد cloud-with-lightning sky M thunder
ثلج cloud-with-snow sky M snow
ندفةثلج snowflake sky M snowflake
رجلالثلج snowman ground L snowman
قوسقزح rainbow sky L rainbow
إعصار tornado ground L tornado
مظلة umbrella ground M umbrella
بركان volcano ground L volcano
جبل mountain ground L mountain
ميزانحرارة thermometer ground M thermometer
قطرة droplet sky S drop
نار fire ground M fire
ريح wind-face sky M wind
جليد ice ground M ice
شجرة deciduous-tree ground L tree
مظلةمطر umbrella-with-rain-drops ground M rain_umbrella
شمسوغيوم sun-behind-cloud sky L sun_and_clouds
""")

theme("space", "فضاء", "space", """
صاروخ rocket sky L rocket
قمرصناعي satellite sky M satellite
كوكب ringed-planet sky L planet
نجمة star sky S star
قمر full-moon sky M moon
شمس sun sky L sun
مذنب comet sky M comet
رائدفضاء astronaut sky L astronaut
تلسكوب telescope ground M telescope
كرةأرضية globe-showing-europe-africa sky L earth
طبقطائر flying-saucer sky M flying_saucer
كائنفضائي alien ground M alien
روبوت robot ground L robot
هلال crescent-moon sky M crescent
هوائي satellite-antenna ground M dish_aerial
""")

theme("street", "شارع", "city", """
سيارة automobile ground L car
حافلة bus ground L bus
سيارةأجرة taxi ground L taxi
شاحنة delivery-truck ground L lorry
قطار locomotive ground L train
ترام tram ground L tram
دراجة bicycle ground M bicycle
دراجةنارية motorcycle ground L motorcycle
سيارةإسعاف ambulance ground L ambulance
سيارةالشرطة police-car ground L police_car
سيارةإطفاء fire-engine ground L fire_engine
سيارةسباق racing-car ground L racing_car
إشارةمرور vertical-traffic-light ground M traffic_light
محطةوقود fuel-pump ground M petrol_pump
شرطي police-officer ground M policeman
إطفائي firefighter ground M firefighter
صندوقبريد postbox ground M postbox
طائرة airplane sky L aeroplane
مروحية helicopter sky L helicopter
إشارةقف stop-sign ground M stop_sign
سكوتر kick-scooter ground M scooter
لافتة placard ground M placard
سيارةنقل pickup-truck ground L pickup
بيت house ground L house
""")

theme("buildings", "مدينة", "city", """
بيت house ground L house
منزل house-with-garden ground L home
مصرف bank ground L bank
مستشفى hospital ground L hospital
فندق hotel ground L hotel
مدرسة school ground L school
مصنع factory ground L factory
مسجد mosque ground L mosque
كنيسة church ground L church
متجر convenience-store ground L shop
نافورة fountain ground L fountain
ناطحةسحاب office-building ground L skyscraper
مكتببريد post-office ground L post_office
ملعب stadium ground L stadium
قلعة castle ground L castle
كوخ hut ground L hut
خيمة tent ground L tent
سيرك circus-tent ground L circus
أفعوانية roller-coaster ground L roller_coaster
متحف classical-building ground L museum
برج tokyo-tower ground L tower
تمثال statue-of-liberty ground L statue
مصعد elevator ground M lift
بيوت houses ground L houses
مبنى building-construction ground L building_site
معبد hindu-temple ground L temple
منزلمهجور derelict-house ground L abandoned_house
حارسأمن guard ground L guard
حاجز construction ground M barrier
متجركبير department-store ground L department_store
محطةقطار station ground L railway_station
عجلةدوارة ferris-wheel ground L ferris_wheel
""")

theme("travel", "سفر", "airport", """
طائرة airplane sky L aeroplane
مروحية helicopter sky L helicopter
سفينة ship surface L ship
حقيبة luggage ground M suitcase
حقيبةظهر backpack ground M backpack
تذكرة admission-tickets ground S ticket
خريطة world-map ground M map
بوصلة compass ground M compass
كاميرا camera ground M camera
بالون balloon sky M balloon
قطارسريع bullet-train ground L high_speed_train
تلفريك aerial-tramway sky L cable_car
مظلةهبوط parachute sky L parachute
طائرةصغيرة small-airplane sky L light_aircraft
عربة railway-car ground L carriage
فندق hotel ground L hotel
قطار locomotive ground L train
حافلة bus ground L bus
هاتفمحمول mobile-phone ground S mobile_phone
نظارةشمسية sunglasses ground M sunglasses
ساعةيد watch ground S wristwatch
ترام tram ground L tram
جبل mountain ground L mountain
برج tokyo-tower ground L tower
نخلة palm-tree ground L palm
خيمة tent ground L tent
قارب motor-boat surface L motor_boat
قلعة castle ground L castle
تمثال statue-of-liberty ground L statue
سيارة automobile ground L car
آلةتصوير camera-with-flash ground M flash_camera
محطةقطار station ground L railway_station
كوخ hut ground L hut
قصر japanese-castle ground L palace
جمل two-hump-camel ground L camel
""")

theme("school", "مدرسة", "classroom", """
كتاب green-book ground M book
كتب books ground M books
قلم pen ground M pen
قلمرصاص pencil ground M pencil
مسطرة straight-ruler ground M ruler
مثلث triangular-ruler ground M set_square
مقص scissors ground M scissors
دفتر notebook ground M notebook
قلمتلوين crayon ground M crayon
فرشاة paintbrush ground M paintbrush
لوحألوان artist-palette ground M palette
مجهر microscope ground M microscope
أنبوب test-tube ground M test_tube
مغناطيس magnet ground M magnet
كرةأرضية globe-showing-europe-africa ground M globe
حاسوب laptop ground M laptop
معداد abacus ground M abacus
مشبك paperclip ground S paperclip
دبوس pushpin ground S drawing_pin
جرس bell wall M bell
تقويم tear-off-calendar wall M calendar
معلم teacher ground L teacher
طالب student ground L pupil
قبعةتخرج graduation-cap ground M mortarboard
ظرف envelope ground M envelope
صحيفة newspaper ground M newspaper
ملف file-folder ground M folder
كرسي chair ground L chair
عدسة magnifying-glass-tilted-left ground M magnifying_glass
مذكرة memo ground M memo
ساعة mantelpiece-clock wall M clock
قلمحبر fountain-pen ground M fountain_pen
كتابمفتوح open-book ground M open_book
""")

theme("home", "منزل", "livingroom", """
سرير bed ground L bed
كرسي chair ground L chair
أريكة couch-and-lamp ground L sofa
باب door wall L door
نافذة window wall L window
مرآة mirror wall M mirror
شمعة candle ground S candle
سراج diya-lamp ground S oil_lamp
ساعةمنبه alarm-clock ground M alarm_clock
هاتف telephone ground M telephone
تلفاز television ground L television
مذياع radio ground M radio
مكنسة broom ground M broom
مفتاح key ground S key
قفل locked ground S padlock
لوحة framed-picture wall M picture
نبتة potted-plant ground M pot_plant
طرد package ground M parcel
هدية wrapped-gift ground M present
دمية teddy-bear ground M teddy
سلةمهملات wastebasket ground M wastebasket
بطارية battery ground S battery
مقبس electric-plug ground S plug
مصباحيدوي flashlight ground M torch
مطفأة fire-extinguisher ground M fire_extinguisher
مروحة folding-hand-fan ground M fan
صندوق card-file-box ground M box
ساعة mantelpiece-clock wall M clock
""")

theme("office", "مكتب", "office", """
حاسوب laptop ground M laptop
شاشة desktop-computer ground L computer
لوحةمفاتيح keyboard ground M keyboard
فأرة computer-mouse ground S computer_mouse
طابعة printer ground M printer
هاتف telephone ground M telephone
هاتفمحمول mobile-phone ground S mobile_phone
ملف file-folder ground M folder
مشبك paperclip ground S paperclip
دبوس pushpin ground S drawing_pin
مقص scissors ground M scissors
قلم pen ground M pen
تقويم tear-off-calendar wall M calendar
ظرف envelope ground M envelope
صحيفة newspaper ground M newspaper
بطاقةهوية identification-card ground S identity_card
حقيبةعمل briefcase ground M briefcase
كرسي chair ground L chair
سلةمهملات wastebasket ground M wastebasket
فاكس fax-machine ground M fax
قرصمرن floppy-disk ground S floppy_disk
قرص optical-disk ground S disc
ذراعتحكم joystick ground M joystick
ورقة page-facing-up ground S sheet_of_paper
مصباح light-bulb wall M light_bulb
طرد package ground M parcel
كتاب green-book ground M book
ساعة mantelpiece-clock wall M clock
سجل ledger ground M ledger
مخطط bar-chart wall M bar_chart
رسمبياني chart-increasing wall M line_chart
حافظة clipboard ground M clipboard
""")

theme("bathroom", "حمام", "bathroom", """
حوضاستحمام bathtub ground L bathtub
فرشاةأسنان toothbrush ground M toothbrush
مرحاض toilet ground L toilet
صابون soap ground M soap
مشط hair-pick ground M comb
إسفنجة sponge ground M sponge
مرآة mirror wall M mirror
شفرة razor ground M razor
مناديل roll-of-paper ground M toilet_roll
غسول lotion-bottle ground M lotion
مكبس plunger ground M plunger
فقاعات bubbles wall M bubbles
أحمرشفاه lipstick ground S lipstick
طلاءأظافر nail-polish ground S nail_polish
بطة duck ground M duck
مكنسة broom ground M broom
دلو bucket ground S bucket
مقص scissors ground M scissors
نافذة window wall L window
ضرس tooth ground M tooth
""")

theme("clothes", "ملابس", "wardrobe", """
قميص t-shirt ground M t_shirt
فستان dress ground L dress
بنطال jeans ground L jeans
معطف coat ground L coat
وشاح scarf ground M scarf
قفازات gloves ground M gloves
جوارب socks ground M socks
حذاء mans-shoe ground M shoe
حذاءرياضي running-shoe ground M trainer
صندل womans-sandal ground M sandal
جزمة hiking-boot ground M boot
قبعة womans-hat ground M hat
طاقية billed-cap ground M cap
ربطةعنق necktie ground M tie
نظارة glasses ground M glasses
خاتم ring ground S ring
تاج crown ground M crown
حقيبةيد handbag ground M handbag
محفظة purse ground S purse
ساعةيد watch ground S wristwatch
كيمونو kimono ground L kimono
ساري sari ground L sari
بنطالقصير shorts ground M shorts
سترة safety-vest ground M vest
بلوزة womans-clothes ground M blouse
كعبعالي high-heeled-shoe ground M high_heel
مسبحة prayer-beads ground S prayer_beads
شريط ribbon ground S ribbon
إبرة sewing-needle ground S needle
خيط thread ground S thread
صوف yarn ground S wool
مروحة folding-hand-fan ground M fan
ثوبسباحة one-piece-swimsuit ground M swimsuit
حذاءباليه ballet-shoes ground M ballet_shoes
قميصرياضي running-shirt ground M sports_vest
معطفأبيض lab-coat ground L lab_coat
""")

theme("body", "جسم", "body", """
عين eye ground M eye
أذن ear ground M ear
أنف nose ground M nose
لسان tongue ground M tongue
ضرس tooth ground M tooth
قدم foot ground M foot
ساق leg ground M leg
قلب anatomical-heart ground M heart
دماغ brain ground M brain
رئتان lungs ground M lungs
عظمة bone ground M bone
عضلة flexed-biceps ground M muscle
جمجمة skull ground M skull
شفاه mouth ground M lips
إبهام thumbs-up ground M thumb
قطرةدم drop-of-blood ground S blood_drop
قبضة raised-fist ground M fist
إصبع index-pointing-up ground M finger
عينان eyes ground M eyes
آثارأقدام footprints ground M footprints
""")

theme("hospital", "مستشفى", "clinic", """
طبيب health-worker ground L doctor
سماعةطبيب stethoscope ground M stethoscope
حقنة syringe ground M syringe
دواء pill ground S pill
ضمادة adhesive-bandage ground S plaster
عكاز crutch ground M crutch
كرسيمتحرك manual-wheelchair ground L wheelchair
ميزانحرارة thermometer ground M thermometer
أشعة x-ray wall M x_ray
جرثومة microbe ground M germ
أنبوب test-tube ground M test_tube
مجهر microscope ground M microscope
سيارةإسعاف ambulance ground L ambulance
مستشفى hospital ground L hospital
قطرةدم drop-of-blood ground S blood_drop
حمضنووي dna ground M dna
كمامة face-with-medical-mask ground M face_mask
سرير bed ground L bed
قلب anatomical-heart ground M heart
رئتان lungs ground M lungs
دماغ brain ground M brain
عظمة bone ground M bone
ضرس tooth ground M tooth
نظارة glasses ground M glasses
""")

theme("tools", "أدوات", "workshop", """
مطرقة hammer ground M hammer
مفك screwdriver ground M screwdriver
منشار carpentry-saw ground M saw
فأس axe ground M axe
مفتاحربط wrench ground M spanner
ملزمة clamp ground M clamp
برغي nut-and-bolt ground S bolt
سلم ladder ground L ladder
مغناطيس magnet ground M magnet
صندوقعدة toolbox ground M toolbox
سلسلة chains ground M chain
خطاف hook ground S hook
ترس gear ground M gear
معول pick ground M pickaxe
طوب brick ground M bricks
حبل knot ground M rope
دلو bucket ground S bucket
خوذة rescue-workers-helmet ground M helmet
مصباحيدوي flashlight ground M torch
بطارية battery ground S battery
مقبس electric-plug ground S plug
حطب wood ground M firewood
صخرة rock ground M rock
عجلة wheel ground M wheel
برميل oil-drum ground L barrel
سترة safety-vest ground M vest
ميزان balance-scale ground M scales
مصباح light-bulb wall M light_bulb
عامل construction-worker ground L builder
""")

theme("music", "موسيقى", "stage", """
قيثارة guitar ground L guitar
كمان violin ground L violin
طبل drum ground M drum
طبلة long-drum ground M hand_drum
بوق trumpet ground M trumpet
ناي flute ground M flute
بيانو musical-keyboard ground L keyboard_instrument
ساكسفون saxophone ground L saxophone
أكورديون accordion ground L accordion
بانجو banjo ground L banjo
خشخيشة maracas ground M maracas
جرس bell wall M bell
ميكروفون microphone ground M microphone
سماعة headphone ground M headphones
مذياع radio ground M radio
مكبرصوت loudspeaker wall M loudspeaker
نوتة musical-score wall M sheet_music
مغني singer ground L singer
نغمة musical-note sky S note
أقنعة performing-arts wall M masks
قرص optical-disk ground S disc
أسطوانة dvd ground S record
""")

theme("sport", "رياضة", "stadium", """
كرةالقدم soccer-ball ground M football
كرةالسلة basketball ground M basketball
كرةالطائرة volleyball ground M volleyball
تنس tennis ground M tennis
بيسبول baseball ground S baseball
كرةالريشة badminton ground M badminton
بولينغ bowling ground M bowling
قفازملاكمة boxing-glove ground M boxing_glove
ميدالية sports-medal ground M medal
كأس trophy ground M trophy
مرمى goal-net ground L goal
زلاجة sled ground M sledge
لوحتزلج skateboard ground M skateboard
حذاءتزلج ice-skate ground M skate
ساعةإيقاف stopwatch ground M stopwatch
هدف bullseye ground M target
نرد game-die ground S die
بيدق chess-pawn ground S pawn
بلياردو pool-8-ball ground S billiard_ball
مضرب ping-pong ground M bat
قرصطائر flying-disc ground M frisbee
يويو yo-yo ground S yo_yo
هوكي field-hockey ground M hockey
كرةالرجبي rugby-football ground M rugby_ball
كرةأمريكية american-football ground M american_football
قوس bow-and-arrow ground M bow
علم chequered-flag ground M flag
زلاجات skis ground M skis
دراجة bicycle ground M bicycle
ملعب stadium ground L stadium
كريكيت cricket-game ground M cricket
متزلج skier ground L skier
كرةلينة softball ground S softball
كاراتيه martial-arts-uniform ground M karate_suit
غولف flag-in-hole ground M golf
""")

theme("desert", "صحراء", "desert", """
جمل two-hump-camel ground L camel
ناقة camel ground L she_camel
صبار cactus ground L cactus
نخلة palm-tree ground L palm
خيمة tent ground L tent
عقرب scorpion ground M scorpion
أفعى snake ground M snake
سحلية lizard ground M lizard
شمس sun sky L sun
نسر eagle sky M eagle
جرة amphora ground M jar
إبريق teapot ground M teapot
خنجر dagger ground M dagger
خنفساء beetle ground S beetle
ثعلب fox ground M fox
هلال crescent-moon sky M crescent
نجمة star sky S star
نار fire ground M fire
حطب wood ground M firewood
صخرة rock ground M rock
حصان horse ground L horse
غزال deer ground L deer
بوصلة compass ground M compass
جرذ rat ground S rat
سراج diya-lamp ground S oil_lamp
عمامة person-wearing-turban ground L turban
سلحفاة turtle ground M tortoise
جمجمة skull ground M skull
بومة owl sky M owl
مروحة folding-hand-fan ground M fan
فانوس red-paper-lantern sky M lantern
خفاش bat sky M bat
مسبحة prayer-beads ground S prayer_beads
ساعةرملية hourglass-done ground M hourglass
جني person-genie ground L genie
صندل womans-sandal ground M sandal
قطرة droplet sky S drop
جوهرة gem-stone ground S gem
ماعز goat ground M goat
جبل mountain ground L mountain
""")

theme("garden", "حديقة", "garden", """
وردة rose ground M rose
زهرة blossom ground M flower
توليب tulip ground M tulip
عبادالشمس sunflower ground L sunflower
لوتس lotus ground M lotus
باقة bouquet ground M bouquet
شجرة deciduous-tree ground L tree
صنوبر evergreen-tree ground L pine
شتلة seedling ground S seedling
ورقةشجر fallen-leaf ground S leaf
برسيم four-leaf-clover ground S clover
نبتة potted-plant ground M pot_plant
عشبة herb ground S herb
فراشة butterfly sky M butterfly
نحلة honeybee sky S bee
دعسوقة lady-beetle ground S ladybird
حلزون snail ground S snail
دودة worm ground S worm
عصفور bird sky M bird
سنجاب chipmunk ground S squirrel
ضفدع frog ground S frog
نافورة fountain ground L fountain
مقعد seat ground M seat
زحلوقة playground-slide ground L slide
ورقةقيقب maple-leaf ground S maple_leaf
زهرةالكرز cherry-blossom ground M cherry_blossom
كركديه hibiscus ground M hibiscus
زهرةذابلة wilted-flower ground M wilted_flower
ياقوتية hyacinth ground M hyacinth
""")

theme("birds", "طيور", "treetop", """
نسر eagle sky L eagle
بومة owl ground M owl
حمامة dove sky M dove
ببغاء parrot ground M parrot
طاووس peacock ground L peacock
بجعة swan surface L swan
بطريق penguin ground M penguin
بطة duck surface M duck
إوزة goose ground M goose
ديك rooster ground M rooster
دجاجة chicken ground M hen
كتكوت baby-chick ground S chick
غراب blackbird sky M crow
عصفور bird sky M bird
فلامنغو flamingo ground L flamingo
ديكرومي turkey ground M turkey
دودو dodo ground M dodo
ريشة feather ground M feather
بيضة egg ground S egg
جناح wing sky M wing
عنقاء phoenix-bird sky L phoenix
خفاش bat sky M bat
بيض nest-with-eggs ground S eggs
فرخ hatching-chick ground S hatchling
""")

theme("insects", "حشرات", "meadow", """
نحلة honeybee sky M bee
فراشة butterfly sky M butterfly
نملة ant ground M ant
عنكبوت spider ground M spider
بعوضة mosquito sky M mosquito
ذبابة fly sky M fly
خنفساء beetle ground M beetle
دعسوقة lady-beetle ground M ladybird
صرصور cockroach ground M cockroach
عقرب scorpion ground M scorpion
دودة worm ground M worm
حلزون snail ground M snail
جندب cricket ground M cricket
يرقة bug ground M caterpillar
شبكةعنكبوت spider-web wall M cobweb
عسل honey-pot ground M honey
عدسة magnifying-glass-tilted-left ground M magnifying_glass
زهرة blossom ground M flower
ورقةشجر fallen-leaf ground S leaf
سحلية lizard ground M lizard
ضفدع frog ground M frog
""")

theme("pets", "حيوانات أليفة", "livingroom", """
قطة cat ground M cat
كلب dog ground M dog
أرنب rabbit ground M rabbit
هامستر hamster ground S hamster
سلحفاة turtle ground M tortoise
ببغاء parrot ground M parrot
فأر mouse ground S mouse
عظمة bone ground S bone
كلبإرشاد guide-dog ground L guide_dog
قطةسوداء black-cat ground M black_cat
صوف yarn ground S wool
سمكةملونة tropical-fish ground M goldfish
تنس tennis ground M tennis
فرشاة paintbrush ground S brush
سرير bed ground L bed
جرو dog-face ground M puppy
عصفور bird sky M bird
حليب glass-of-milk ground S milk
صندوق card-file-box ground M box
ببغاء parrot ground M parrot
""")

theme("party", "احتفال", "party", """
بالون balloon sky M balloon
هدية wrapped-gift ground M present
كعكة birthday-cake ground L cake
شمعة candle ground S candle
ألعابنارية fireworks sky L fireworks
حلوى candy ground S sweet
مصاصة lollipop ground S lollipop
شريط ribbon ground S ribbon
مفرقعة party-popper ground M party_popper
زينة confetti-ball sky M decoration
عصاسحرية magic-wand ground M magic_wand
أحجية puzzle-piece ground S jigsaw_piece
يويو yo-yo ground S yo_yo
دمية teddy-bear ground M teddy
نرد game-die ground S die
فانوس red-paper-lantern sky M lantern
مهرج clown-face ground M clown
كرةديسكو mirror-ball sky M disco_ball
أقنعة performing-arts wall M masks
طبل drum ground M drum
بوق trumpet ground M trumpet
نجمة star sky S star
دونات doughnut ground S doughnut
مثلجات ice-cream ground M ice_cream
بطاقةدعوة love-letter ground M invitation
ساحر person-mage ground L wizard
""")

theme("camping", "تخييم", "mountain", """
خيمة tent ground L tent
نار fire ground M fire
حطب wood ground M firewood
جبل mountain ground L mountain
بركان volcano ground L volcano
بوصلة compass ground M compass
خريطة world-map ground M map
مصباحيدوي flashlight ground M torch
حقيبةظهر backpack ground M backpack
فأس axe ground M axe
حبل knot ground M rope
نجمة star sky S star
قمر full-moon sky M moon
بومة owl sky M owl
ذئب wolf ground M wolf
سنجاب chipmunk ground S squirrel
صنوبر evergreen-tree ground L pine
كوخ hut ground L hut
صخرة rock ground M rock
قارب motor-boat surface L motor_boat
صنارة fishing-pole ground M fishing_rod
أيل moose ground L moose
جزمة hiking-boot ground M boot
إبريق teapot ground M teapot
فطر brown-mushroom ground S mushroom
شجرة deciduous-tree ground L tree
ثعلب fox ground M fox
قنفذ hedgehog ground S hedgehog
سلة basket ground M basket
قدر pot-of-food ground M pot
شمعة candle ground S candle
""")

theme("winter", "شتاء", "snow", """
رجلالثلج snowman ground L snowman
ندفةثلج snowflake sky M snowflake
زلاجة sled ground M sledge
زلاجات skis ground M skis
حذاءتزلج ice-skate ground M skate
متزلج skier ground L skier
معطف coat ground L coat
وشاح scarf ground M scarf
قفازات gloves ground M gloves
دبقطبي polar-bear ground L polar_bear
بطريق penguin ground M penguin
فقمة seal ground M seal
صنوبر evergreen-tree ground L pine
جليد ice ground M ice
كوخ hut ground L hut
كستناء chestnut ground S chestnut
ثلج cloud-with-snow sky M snow
شمعة candle ground S candle
حساء steaming-bowl ground M soup
جبل mountain ground L mountain
أيل moose ground L moose
إبريق teapot ground M teapot
قبعة womans-hat ground M hat
جزمة hiking-boot ground M boot
ذئب wolf ground M wolf
بومة owl sky M owl
ثعلب fox ground M fox
أرنب rabbit ground M hare
سنجاب chipmunk ground S squirrel
قمر full-moon sky M moon
نجمة star sky S star
قهوة hot-beverage ground M hot_drink
صوف yarn ground S wool
""")

theme("market", "سوق", "market", """
كيسنقود money-bag ground M money_bag
عملة coin ground S coin
ورقةنقدية dollar-banknote ground M banknote
بطاقة credit-card ground S card
عربةتسوق shopping-cart ground L trolley
أكياس shopping-bags ground M shopping_bags
إيصال receipt ground M receipt
ميزان balance-scale ground M scales
سلة basket ground M basket
جوهرة gem-stone ground S gem
خاتم ring ground S ring
محفظة purse ground S purse
ملصق label ground S label
متجر convenience-store ground L shop
تفاحة red-apple ground M apple
موز banana ground M bananas
جزر carrot ground M carrot
طماطم tomato ground M tomato
بطيخ watermelon ground L watermelon
خبز bread ground M bread
جبنة cheese-wedge ground M cheese
عنب grapes ground M grapes
بصل onion ground M onion
ليمون lemon ground M lemon
""")

theme("tales", "حكايات", "castle", """
قلعة castle ground L castle
تاج crown ground M crown
سيف crossed-swords ground M swords
خنجر dagger ground M dagger
درع shield ground M shield
قوس bow-and-arrow ground M bow
تنين dragon sky L dragon
حصان horse ground L horse
عصاسحرية magic-wand ground M magic_wand
كرةبلورية crystal-ball ground M crystal_ball
مخطوطة scroll ground M scroll
جرة amphora ground M jar
شبح ghost sky M ghost
أميرة princess ground L princess
أمير prince ground L prince
قصر japanese-castle ground L palace
عنقاء phoenix-bird sky L phoenix
غول ogre ground L ogre
عفريت goblin ground M goblin
جمجمة skull ground M skull
بومة owl sky M owl
ساعةرملية hourglass-done ground M hourglass
خريطة world-map ground M map
مفتاح key ground S key
جوهرة gem-stone ground S gem
ديناصور sauropod ground L dinosaur
ماموث mammoth ground L mammoth
ساحر person-mage ground L wizard
جني person-genie ground L genie
جنية person-fairy sky L fairy
مصباح light-bulb sky M lamp
سفينة ship surface L ship
مفتاحقديم old-key ground M old_key
""")

theme("toys", "ألعاب", "playroom", """
دمية teddy-bear ground M teddy
يويو yo-yo ground S yo_yo
نرد game-die ground S die
أحجية puzzle-piece ground S jigsaw_piece
بالون balloon sky M balloon
طائرةورقية kite sky M kite
روبوت robot ground L robot
حصانخشبي carousel-horse ground L rocking_horse
مسدسماء water-pistol ground M water_pistol
فقاعات bubbles sky M bubbles
بيدق chess-pawn ground S pawn
قرصطائر flying-disc ground M frisbee
لوحتزلج skateboard ground M skateboard
كرةالقدم soccer-ball ground M football
سيارةسباق racing-car ground L racing_car
زحلوقة playground-slide ground L slide
طبل drum ground M drum
ذراعتحكم joystick ground M joystick
دمىروسية nesting-dolls ground M nesting_dolls
قطار locomotive ground L train
دراجة bicycle ground M bicycle
كرةبلورية crystal-ball ground M crystal_ball
مغناطيس magnet ground M magnet
""")

theme("jobs", "مهن", "town", """
طبيب health-worker ground L doctor
شرطي police-officer ground L policeman
إطفائي firefighter ground L firefighter
مزارع farmer ground L farmer
معلم teacher ground L teacher
طالب student ground L pupil
طباخ cook ground L cook
عامل construction-worker ground L builder
ميكانيكي mechanic ground L mechanic
عالم scientist ground L scientist
طيار pilot ground L pilot
رائدفضاء astronaut ground L astronaut
مغني singer ground L singer
رسام artist ground L painter
مبرمج technologist ground L programmer
محقق detective ground L detective
موظف office-worker ground L clerk
حارسأمن guard ground L guard
قاضي judge ground L judge
عاملمصنع factory-worker ground L factory_worker
""")

theme("science", "علوم", "lab", """
مجهر microscope ground M microscope
أنبوب test-tube ground M test_tube
مغناطيس magnet ground M magnet
تلسكوب telescope ground M telescope
حمضنووي dna ground M dna
جرثومة microbe ground M germ
ميزانحرارة thermometer ground M thermometer
طبقبتري petri-dish ground M petri_dish
إنبيق alembic ground M still
عالم scientist ground L scientist
روبوت robot ground L robot
صاروخ rocket sky L rocket
قمرصناعي satellite sky M satellite
بطارية battery ground S battery
مصباح light-bulb sky M light_bulb
عدسة magnifying-glass-tilted-left ground M magnifying_glass
كرةأرضية globe-showing-europe-africa ground M globe
حاسوب laptop ground M laptop
معداد abacus ground M abacus
بوصلة compass ground M compass
ساعةرملية hourglass-done ground M hourglass
ميزان balance-scale ground M scales
ترس gear ground M gear
مسطرة straight-ruler ground M ruler
""")

theme("sweets", "حلويات", "bakery", """
كعكة birthday-cake ground L cake
فطيرة pie ground M pie
دونات doughnut ground M doughnut
حلوى candy ground S sweet
مصاصة lollipop ground S lollipop
شوكولاتة chocolate-bar ground M chocolate
مثلجات ice-cream ground M ice_cream
بسكويت cookie ground S biscuit
كعكةصغيرة cupcake ground M cupcake
مهلبية custard ground M custard
عسل honey-pot ground M honey
فشار popcorn ground M popcorn
كعكةالحظ fortune-cookie ground S fortune_cookie
وافل waffle ground M waffle
فطائر pancakes ground M pancakes
كرواسون croissant ground M croissant
حليب glass-of-milk ground M milk
قهوة hot-beverage ground M coffee
عصير tropical-drink ground M juice
فراولة strawberry ground M strawberry
كرز cherries ground M cherries
موز banana ground M bananas
بوظة soft-ice-cream ground M soft_ice_cream
كعكالقمر moon-cake ground M moon_cake
""")

# Words whose icons look alike: a stage holds at most one word of each group, so that the
# player can tell every object of the picture apart.
LOOKALIKE = [
    {"سفينة", "باخرة", "عبارة"},
    {"قارب", "زورقسريع"},
    {"ليمون", "ليم"},
    {"بيت", "منزل", "بيوت"},
    {"قلم", "قلمحبر"},
    {"كتاب", "كتب", "كتابمفتوح"},
    {"حوت", "حوتأزرق"},
    {"جمل", "ناقة"},
    {"قطة", "قطةسوداء"},
    {"كلب", "جرو", "كلبإرشاد"},
    {"سمكة", "سمكةملونة"},
    {"طائرة", "طائرةصغيرة"},
    {"بيض", "بيضة"},
    {"فأر", "جرذ"},
    {"مظلة", "مظلةمطر"},
]
