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
أفوكادو avocado ground M avocado
تفاح 3*red-apple ground S apples
نخيل 3*palm-tree ground X palms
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
بازلاء pea-pod ground M peas
سبانخ leafy-green ground M spinach
فاصوليا beans ground M beans
""")

theme("food", "طعام", "kitchen", """
خبز bread ground M bread
جبنة cheese-wedge ground M cheese
بيضة egg ground S egg
أرز cooked-rice ground M rice
لحم cut-of-meat ground M meat
حليب glass-of-milk ground M milk
قهوة hot-beverage ground M coffee
كعكة birthday-cake ground L cake
فطيرة pie ground M pie
بيتزا pizza ground M pizza
شطيرة sandwich ground M sandwich
هامبرغر hamburger ground M burger
نقانق hot-dog ground M hot_dog
معكرونة spaghetti ground M spaghetti
فشار popcorn ground M popcorn
زبدة butter ground M butter
بطاطامقلية french-fries ground M chips
فلافل falafel ground M falafel
رغيف flatbread ground M flatbread
لحممشوي meat-on-bone ground M roast_meat
دجاجمشوي poultry-leg ground M roast_chicken
جمبريمقلي fried-shrimp ground M fried_prawn
سوشي sushi ground M sushi
كاري curry-rice ground M curry
كعك bagel ground S bagel
شاي teacup-without-handle ground S tea
جبن cheese-wedge ground S cheese
أرغفة 3*bread ground S loaves
""")

theme("kitchen", "مطبخ", "kitchen", """
إبريق teapot ground M teapot
شاي teacup-without-handle ground S cup
كوب cup-with-straw ground S cup
صحن fork-and-knife-with-plate ground M plate
ملعقة spoon ground M spoon
سكين kitchen-knife ground M knife
مقلاة cooking ground M frying_pan
قدر pot-of-food ground M pot
وعاء bowl-with-spoon ground M bowl
مرطبان jar ground M jar
ملح salt ground S salt
عيدان chopsticks ground M chopsticks
علبةطعام bento-box ground M lunch_box
معلبات canned-food ground M tin
شوكةوسكين fork-and-knife ground S cutlery
مؤقت timer-clock ground S kitchen_timer
طنجرة pot-of-food ground M cooking_pot
عصير beverage-box ground S juice_box
صحون 3*fork-and-knife-with-plate ground S plates
أكواب 3*cup-with-straw ground S cups
ملاعق 3*spoon ground S spoons
قدور 3*pot-of-food ground S pots
أوعية 3*bowl-with-spoon ground S bowls
""")

theme("farm", "مزرعة", "farm", """
بقرة cow ground X cow
حصان horse ground X horse
حمار donkey ground L donkey
خروف ram ground M ram
نعجة ewe ground M ewe
ماعز goat ground M goat
ديك rooster ground M rooster
دجاجة chicken ground M hen
كتكوت baby-chick ground S chick
بطة duck ground M duck
ديكرومي turkey ground M turkey
أرنب rabbit ground M rabbit
مزارع farmer ground L farmer
ثور ox ground X ox
سنبلة sheaf-of-rice ground M ears_of_grain
دلو bucket ground S bucket
فرخ hatching-chick ground T hatchling
فرس horse ground X mare
بعير camel ground X camel
دجاج 3*chicken ground M chickens
أبقار 3*cow ground X cows
خيول 3*horse ground X horses
خراف 3*ewe ground M sheep
حمير 3*donkey ground L donkeys
فئران 3*mouse ground T mice
ديوك 3*rooster ground M roosters
صيصان 3*baby-chick ground T chicks
سلال 3*basket ground S baskets
دلاء 3*bucket ground S buckets
""")

theme("savanna", "حيوانات برية", "savanna", """
أسد lion peek L lion
نمر tiger ground L tiger
فيل elephant ground X elephant
زرافة giraffe ground X giraffe
قرد monkey ground M monkey
غوريلا gorilla ground X gorilla
فهد leopard ground L leopard
حماروحشي zebra ground L zebra
وحيدالقرن rhinoceros ground X rhino
فرسالنهر hippopotamus ground X hippo
تمساح crocodile ground L crocodile
ببغاء parrot tree M parrot
أفعى snake ground M snake
سحلية lizard ground M lizard
لاما llama ground L llama
زرافات 3*giraffe ground X giraffes
فيلة 3*elephant ground X elephants
غزلان 3*deer ground L deer_herd
""")

theme("forest", "غابة", "forest", """
حلزونات 3*snail ground T snails
صنوبرات 3*evergreen-tree ground X pines
خفافيش 3*bat tree S bats
كوخ hut ground X hut
نمل 3*ant ground T ants
نحل 3*honeybee sky T bees
صخرة rock ground M rock
دودة worm ground T worm
طيور 3*bird tree S birds
غراب blackbird tree S crow
فراشة butterfly sky S butterfly
نسر eagle sky M eagle
حطب wood ground M firewood
جذع wood ground M log
فأس axe ground S axe
فطر brown-mushroom ground T mushroom
ورقةشجر fallen-leaf ground T leaf
ثعلب fox peek M fox
ذئب wolf peek M wolf
سنجاب chipmunk tree S squirrel
قنفذ hedgehog ground S hedgehog
راكون raccoon peek M raccoon
ظربان skunk ground M skunk
قندس beaver ground M beaver
غرير badger ground M badger
بومة owl tree M owl
أيل moose peek L moose
غزال deer ground L deer
خفاش bat sky M bat
حلزون snail ground S snail
صنوبر evergreen-tree ground X pine
شجرة deciduous-tree ground X tree
ضفدع frog peek S frog
أشجار 3*deciduous-tree ground X trees
ذئاب 3*wolf peek M wolves
أرانب 3*rabbit ground S rabbits
سناجب 3*chipmunk tree S squirrels
قنافذ 3*hedgehog ground S hedgehogs
ثعالب 3*fox peek M foxes
قواقع 3*snail ground T snails
""")

theme("sea", "بحر", "sea", """
فقمة seal water M seal
بطريق penguin water M penguin
جزيرة desert-island surface X island
موجة water-wave surface M wave
عوامة ring-buoy surface M ring_buoy
قارب motor-boat surface X motor_boat
مركب sailboat surface X sailing_boat
سمكة fish water M fish
حوت spouting-whale water X whale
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
قنديل jellyfish water M jellyfish
سلحفاة turtle water M turtle
سمكةملونة tropical-fish water M tropical_fish
مرساة anchor water M anchor
مركب sailboat surface X sailing_boat
أسماك 3*fish water M fishes
حيتان 3*spouting-whale water X whales
""")

theme("beach", "شاطئ", "beach", """
شمس sun sky X sun
شمسية umbrella-on-ground ground X beach_umbrella
نظارةشمسية sunglasses ground M sunglasses
نخلة palm-tree ground X palm
جوزالهند coconut ground M coconut
قبعة womans-hat ground M sun_hat
صندل womans-sandal ground M sandal
دلو bucket ground S bucket
صدفة spiral-shell ground S shell
سلطعون crab ground M crab
موجة water-wave surface M wave
مركب sailboat surface X sailing_boat
طائرةورقية kite sky M kite
عوامة ring-buoy surface M ring_buoy
نظارةغوص diving-mask ground M diving_mask
غيمة cloud sky M cloud
ثوبسباحة one-piece-swimsuit ground M swimsuit
راكبأمواج person-surfing water L surfer
نظارةسباحة goggles ground S swimming_goggles
شبشب thong-sandal ground S flip_flop
سباح person-swimming water L swimmer
أصداف 3*spiral-shell ground T shells
شمسيات 3*umbrella-on-ground ground X beach_umbrellas
قطرات 3*droplet sky T drops
""")

theme("weather", "طقس", "sky", """
شجرة deciduous-tree ground X tree
رجلالثلج snowman ground X snowman
قطرات 3*droplet sky T drops
طائرةورقية kite sky M kite
شمس sun sky X sun
غيمة cloud sky M cloud
مطر cloud-with-rain sky M rain
برق high-voltage sky M lightning
رعد cloud-with-lightning sky M thunder
ثلج cloud-with-snow sky M snow
ندفةثلج snowflake sky M snowflake
قوسقزح rainbow sky X rainbow
إعصار tornado ground X tornado
مظلة umbrella ground M umbrella
بركان volcano ground X volcano
ميزانحرارة thermometer ground M thermometer
قطرة droplet sky S drop
سحابة cloud sky M cloud
غيوم 3*cloud sky M clouds
جبال 3*mountain ground X mountains
""")

theme("space", "فضاء", "space", """
أرض globe-showing-europe-africa sky X earth
أقمار 3*full-moon sky M moons
رائد astronaut sky L astronaut
شمس sun sky X sun
تلسكوب telescope ground M telescope
روبوت robot ground L robot
هوائي satellite-antenna ground M dish_aerial
صواريخ 3*rocket sky L rockets
رواد 3*astronaut sky L astronauts
صاروخ rocket sky X rocket
قمرصناعي satellite sky M satellite
كوكب ringed-planet sky X planet
نجمة star sky S star
قمر full-moon sky X moon
مذنب comet sky M comet
رائدفضاء astronaut sky L astronaut
طبقطائر flying-saucer sky M flying_saucer
هلال crescent-moon sky M crescent
نجوم 3*star sky T stars
كواكب 3*ringed-planet sky L planets
""")

theme("street", "شارع", "city", """
شرطي police-officer ground L police_officer
إطفائي firefighter ground L firefighter
عامل construction-worker ground L builder
رجل man ground L man
امرأة woman ground L woman
ولد boy ground L boy
بنت girl ground L girl
إطفائية fire-engine ground X fire_engine
شاحنات 3*delivery-truck ground X lorries
برج tokyo-tower ground X tower
حافلات 3*bus ground X buses
سيارة automobile ground X car
حافلة bus ground X bus
سيارةأجرة taxi ground X taxi
شاحنة delivery-truck ground X lorry
قطار locomotive ground X train
ترام tram ground X tram
دراجةهوائية bicycle ground M bicycle
دراجةنارية motorcycle ground L motorcycle
سيارةإسعاف ambulance ground X ambulance
سيارةشرطة police-car ground X police_car
سيارةإطفاء fire-engine ground X fire_engine
سيارةسباق racing-car ground X racing_car
إشارةمرور vertical-traffic-light ground M traffic_light
محطةوقود fuel-pump ground M petrol_pump
صندوقبريد postbox ground M postbox
إشارةقف stop-sign ground M stop_sign
سكوتر kick-scooter ground M scooter
لافتة placard ground M placard
سيارةنقل pickup-truck ground X pickup
باص bus ground X bus
تاكسي taxi ground X taxi
جيب sport-utility-vehicle ground X jeep
توكتوك auto-rickshaw ground X tuk_tuk
مقطورة articulated-lorry ground X articulated_lorry
سيارات 3*automobile ground X cars
""")

theme("buildings", "مدينة", "city", """
عمارة office-building ground X block_of_flats
ملعب stadium ground X stadium
مصعد elevator ground L lift
رافعة building-construction ground X crane
حاجز construction ground M barrier
منزل house-with-garden ground X home
مستشفى hospital ground X hospital
مدرسة school ground X school
مصنع factory ground X factory
مسجد mosque ground X mosque
نافورة fountain ground X fountain
ناطحةسحاب office-building ground X skyscraper
مكتببريد post-office ground X post_office
متحف classical-building ground X museum
برج tokyo-tower ground X tower
تمثال statue-of-liberty ground X statue
بيوت houses ground X houses
محطةقطار station ground X railway_station
عجلةدوارة ferris-wheel ground X ferris_wheel
هوائي satellite-antenna ground M dish_aerial
دار house-with-garden ground X house
أبراج 3*office-building ground X towers
""")

theme("travel", "سفر", "airport", """
نظارة glasses ground T glasses
مظلة umbrella ground S umbrella
هاتف telephone ground S telephone
صحيفة newspaper ground S newspaper
قهوة hot-beverage ground S coffee
كرسي chair ground M chair
موظف office-worker ground L clerk
ساعة mantelpiece-clock wall M clock
قبعة womans-hat ground S sun_hat
شرطي police-officer ground L police_officer
طيار pilot ground L pilot
طائرات 3*airplane sky X aeroplanes
حقائب 3*luggage ground M suitcases
طائرة airplane sky X aeroplane
مروحية helicopter sky X helicopter
حقيبة luggage ground M suitcase
حقيبةظهر backpack ground M backpack
تذكرة admission-tickets ground S ticket
خريطة world-map ground M map
بوصلة compass ground M compass
كاميرا camera ground M camera
بالون balloon sky M balloon
قطارسريع bullet-train ground X high_speed_train
تلفريك aerial-tramway sky X cable_car
مظلةهبوط parachute sky L parachute
طائرةصغيرة small-airplane sky X light_aircraft
عربة railway-car ground X carriage
قطار locomotive ground X train
حافلة bus ground X bus
جوال mobile-phone ground S mobile_phone
نظارةشمسية sunglasses ground M sunglasses
ساعةيد watch ground S wristwatch
ترام tram ground X tram
سيارة automobile ground X car
آلةتصوير camera-with-flash ground M flash_camera
محطةقطار station ground X railway_station
خرائط 3*world-map ground S maps
""")

theme("school", "مدرسة", "classroom", """
كتاب green-book ground M book
كتب books ground M books
قلم pen ground M pen
قلمرصاص pencil ground M pencil
مسطرة straight-ruler ground M ruler
مثلث triangular-ruler ground M set_square
مقص scissors ground M scissors
مفكرة notebook ground M notebook
قلمتلوين crayon ground M crayon
فرشاة paintbrush ground M paintbrush
لوحألوان artist-palette ground M palette
كرةأرضية globe-showing-americas ground M globe
معداد abacus ground M abacus
مشبك paperclip ground S paperclip
دبوس pushpin ground S drawing_pin
جرس bell wall M bell
تقويم tear-off-calendar wall M calendar
قبعةتخرج graduation-cap ground M mortarboard
ملف file-folder ground M folder
عدسة magnifying-glass-tilted-left ground M magnifying_glass
مذكرة memo ground M memo
قلمحبر fountain-pen ground M fountain_pen
كتابمفتوح open-book ground M open_book
أقلام 3*pencil ground S pencils
دفاتر 3*notebook ground S notebooks
مساطر 3*straight-ruler ground S rulers
مقصات 3*scissors ground S pairs_of_scissors
كراسي 3*chair ground L chairs
""")

theme("home", "منزل", "livingroom", """
ساعة mantelpiece-clock wall M clock
هدية wrapped-gift ground S present
مروحة folding-hand-fan ground S hand_fan
طرد package ground S parcel
إبريق teapot ground S teapot
مصباح light-bulb wall S light_bulb
كتاب green-book ground S book
حاسوب laptop ground M laptop
دلو bucket ground S bucket
بطارية battery ground T battery
مفاتيح 3*key ground T keys
سرير bed ground X bed
كرسي chair ground L chair
أريكة couch-and-lamp ground X sofa
باب door wall L door
نافذة window wall L window
مرآة mirror wall M mirror
شمعة candle ground S candle
سراج diya-lamp ground S oil_lamp
منبه alarm-clock ground M alarm_clock
هاتف telephone ground M telephone
تلفاز television ground L television
مذياع radio ground M radio
مكنسة broom ground M broom
مفتاح key ground S key
قفل locked ground S padlock
لوحة framed-picture wall M picture
نبتة potted-plant ground M pot_plant
دبدوب teddy-bear ground M teddy
سلةمهملات wastebasket ground M wastebasket
كشاف flashlight ground M torch
مصيدة mouse-trap ground S mousetrap
مسبحة prayer-beads ground T prayer_beads
رضيع baby ground M baby
كنبة couch-and-lamp ground X sofa
شباك window wall L window
هرة cat ground M cat
أقفال 3*locked ground T padlocks
طرود 3*package ground S parcels
رسائل 3*love-letter ground S letters
""")

theme("office", "مكتب", "office", """
حاسوب laptop ground M laptop
شاشة desktop-computer ground L computer
لوحةمفاتيح keyboard ground M keyboard
فأرة computer-mouse ground S computer_mouse
طابعة printer ground M printer
هاتف telephone ground M telephone
جوال mobile-phone ground S mobile_phone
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
فاكس fax-machine ground M fax
قرصمرن floppy-disk ground S floppy_disk
قرص optical-disk ground S disc
ورقة page-facing-up ground S sheet_of_paper
مصباح light-bulb wall M light_bulb
دفتر ledger ground M ledger
مخطط bar-chart wall M bar_chart
رسمبياني chart-increasing wall M line_chart
حافظة clipboard ground M clipboard
خزانة file-cabinet ground L filing_cabinet
مطفأة fire-extinguisher ground M fire_extinguisher
ملفات 3*file-folder ground S folders
ورق 3*page-facing-up ground T papers
ظروف 3*envelope ground S envelopes
أقراص 3*optical-disk ground T discs
مشابك 3*paperclip ground T paperclips
هواتف 3*telephone ground S telephones
""")

theme("bathroom", "حمام", "bathroom", """
حوض bathtub ground X bathtub
بطة duck ground S rubber_duck
نافذة window wall L window
حوضاستحمام bathtub ground X bathtub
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
""")

theme("clothes", "ملابس", "wardrobe", """
فساتين 3*dress ground L dresses
معاطف 3*coat ground L coats
نظارات 3*glasses ground T glasses
شال scarf ground M shawl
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
حقيبةيد handbag ground M handbag
محفظة purse ground S purse
ساعةيد watch ground S wristwatch
كيمونو kimono ground L kimono
شورت shorts ground M shorts
سترة safety-vest ground M vest
بلوزة womans-clothes ground M blouse
كعبعالي high-heeled-shoe ground M high_heel
حذاءباليه ballet-shoes ground M ballet_shoes
قميصرياضي running-shirt ground M sports_vest
قمصان 3*t-shirt ground M shirts
أحذية 3*mans-shoe ground S shoes
قبعات 3*womans-hat ground S hats
""")

theme("body", "جسم", "body", """
قبضة raised-fist ground M fist
إبهام thumbs-up ground M thumb
أصابع hand-with-fingers-splayed ground M fingers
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
شفتان mouth ground M lips
إصبع index-pointing-up ground M finger
عينان eyes ground M eyes
عظام 3*bone ground S bones
أسنان 3*tooth ground S teeth
""")

theme("hospital", "مستشفى", "clinic", """
ضمادات 3*adhesive-bandage ground T plasters
طبيب health-worker ground L doctor
سماعةطبيب stethoscope ground M stethoscope
حقنة syringe ground M syringe
دواء pill ground S pill
ضمادة adhesive-bandage ground S plaster
عكاز crutch ground M crutch
كرسيمتحرك manual-wheelchair ground L wheelchair
ميزانحرارة thermometer ground M thermometer
جرثومة microbe ground M germ
سيارةإسعاف ambulance ground X ambulance
مستشفى hospital ground X hospital
حمضنووي dna ground M dna
قلب anatomical-heart ground M heart
رئتان lungs ground M lungs
دماغ brain ground M brain
عظمة bone ground M bone
معطفأبيض lab-coat ground M lab_coat
أدوية 3*pill ground T pills
حقن 3*syringe ground S syringes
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
صندوقعدة toolbox ground M toolbox
سلسلة chains ground M chain
خطاف hook ground S hook
ترس gear ground M gear
معول pick ground M pickaxe
طوب brick ground M bricks
حبل knot ground M rope
خوذة rescue-workers-helmet ground M helmet
كشاف flashlight ground M torch
بطارية battery ground S battery
قابس electric-plug ground S plug
عجلة wheel ground M wheel
برميل oil-drum ground L barrel
سترة safety-vest ground M vest
عامل construction-worker ground L builder
براغي 3*nut-and-bolt ground T bolts
تروس 3*gear ground S gears
عجلات 3*wheel ground M wheels
مطارق 3*hammer ground S hammers
حبال 3*knot ground S ropes
سلالم 3*ladder ground L ladders
""")

theme("music", "موسيقى", "stage", """
مذياع radio ground M radio
قرص optical-disk ground T disc
جرس bell wall S bell
مكبرات 3*loudspeaker wall S loudspeakers
كمنجة violin ground M violin
غيتار guitar ground L guitar
كمان violin ground L violin
طبل drum ground M drum
طبلة long-drum ground M hand_drum
بوق trumpet ground M trumpet
ناي flute ground M flute
بيانو musical-keyboard ground L keyboard_instrument
ساكسفون saxophone ground L saxophone
أكورديون accordion ground L accordion
خشخيشة maracas ground M maracas
ميكروفون microphone ground M microphone
سماعة headphone ground M headphones
مكبرصوت loudspeaker wall M loudspeaker
نوتة musical-score wall M sheet_music
مغني singer ground L singer
نغمة musical-note sky S note
أسطوانة dvd ground S record
طبول 3*drum ground M drums
أجراس 3*bell wall S bells
ناقوس bell wall M bell
أبواق 3*trumpet ground S trumpets
""")

theme("sport", "رياضة", "stadium", """
كرة soccer-ball ground M football
كرةالسلة basketball ground M basketball
كرةالطائرة volleyball ground M volleyball
تنس tennis ground M tennis
بيسبول baseball ground S baseball
كرةالريشة badminton ground M badminton
بولينغ bowling ground M bowling
قفازملاكمة boxing-glove ground M boxing_glove
ميدالية sports-medal ground M medal
كأس trophy ground M trophy
مرمى goal-net ground X goal
زلاجة sled ground M sledge
لوحتزلج skateboard ground M skateboard
حذاءتزلج ice-skate ground M skate
ساعةإيقاف stopwatch ground M stopwatch
هدف bullseye ground M target
مضرب ping-pong ground M bat
قرصطائر flying-disc ground M frisbee
هوكي field-hockey ground M hockey
كرةالرجبي rugby-football ground M rugby_ball
كرةأمريكية american-football ground M american_football
زلاجات skis ground M skis
ملعب stadium ground X stadium
متزلج skier ground L skier
كاراتيه martial-arts-uniform ground M karate_suit
غولف flag-in-hole ground M golf
راية triangular-flag ground M pennant
دراج person-biking ground L cyclist
مبارز person-fencing ground L fencer
رباع person-lifting-weights ground L weightlifter
وسام military-medal ground S medal_of_honour
عداء person-running ground L runner
فارس horse-racing ground X jockey
كرات 3*basketball ground S balls
جمباز person-cartwheeling ground L gymnast
لاعب person-bouncing-ball ground L player
كؤوس 3*trophy ground S trophies
أوسمة 3*sports-medal ground S medals
""")

theme("desert", "صحراء", "desert", """
جمل two-hump-camel ground X camel
ناقة camel ground X she_camel
صبار cactus ground X cactus
نخلة palm-tree ground X palm
خيمة tent ground X tent
عقرب scorpion ground M scorpion
أفعى snake ground M snake
سحلية lizard ground M lizard
شمس sun sky X sun
نسر eagle sky M eagle
جرة amphora ground M jar
خنفساء beetle ground S beetle
ثعلب fox peek M fox
نار fire ground M fire
حطب wood ground M firewood
صخرة rock ground M rock
بوصلة compass ground M compass
سراج diya-lamp ground S oil_lamp
ساعةرملية hourglass-done ground M hourglass
جوهرة gem-stone ground S gem
ماعز goat ground M goat
جبل mountain ground X mountain
""")

theme("garden", "حديقة", "garden", """
فراشة butterfly sky S butterfly
نحلة honeybee sky T bee
دعسوقة lady-beetle ground T ladybird
حلزون snail ground T snail
عصفور bird tree S bird
أشجار 3*deciduous-tree ground X trees
نخلة palm-tree ground X palm
دلو bucket ground S bucket
وردة rose ground M rose
زهرة blossom ground M flower
توليب tulip ground M tulip
عبادالشمس sunflower ground X sunflower
لوتس lotus ground M lotus
باقة bouquet ground M bouquet
شجرة deciduous-tree ground X tree
صنوبر evergreen-tree ground X pine
شتلة seedling ground S seedling
ورقةشجر fallen-leaf ground S leaf
برسيم four-leaf-clover ground S clover
نبتة potted-plant ground M pot_plant
عشبة herb ground S herb
نافورة fountain ground X fountain
ورقةقيقب maple-leaf ground S maple_leaf
زهرةالكرز cherry-blossom ground M cherry_blossom
كركديه hibiscus ground M hibiscus
زهور 3*blossom ground S flowers
ورود 3*rose ground S roses
أوراق 3*fallen-leaf ground T leaves
شتلات 3*seedling ground T seedlings
أعشاب 3*herb ground T herbs
""")

theme("birds", "طيور", "treetop", """
نسر eagle sky L eagle
بومة owl tree M owl
حمامة dove tree M dove
ببغاء parrot tree M parrot
طاووس peacock ground L peacock
بجعة swan surface L swan
بطة duck surface M duck
غراب blackbird tree M crow
عصفور bird tree M bird
فلامنغو flamingo ground L flamingo
ريشة feather ground M feather
عشالطائر nest-with-eggs ground S eggs
طيور 3*bird tree S birds
حمام 3*dove sky S pigeons
عصافير 3*bird tree S sparrows
طائر bird tree S bird
نسور 3*eagle sky M eagles
غربان 3*blackbird tree S crows
ريش 3*feather ground T feathers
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
ورقةشجر fallen-leaf ground S leaf
نمل 3*ant ground T ants
نحل 3*honeybee sky T bees
ذباب 3*fly sky T flies
عناكب 3*spider ground T spiders
خنافس 3*beetle ground T beetles
فراشات 3*butterfly sky S butterflies
ديدان 3*worm ground T worms
""")

theme("pets", "حيوانات أليفة", "livingroom", """
قطة cat ground M cat
كلب dog ground M dog
أرنب rabbit ground M rabbit
هامستر hamster peek S hamster
سلحفاة turtle ground M tortoise
ببغاء parrot tree M parrot
عظمة bone ground S bone
كلبإرشاد guide-dog ground L guide_dog
قطةسوداء black-cat ground M black_cat
صوف yarn ground S wool
سمكةملونة tropical-fish ground M goldfish
قطط 3*cat ground M cats
كلاب 3*dog ground M dogs
""")

theme("party", "احتفال", "party", """
بالونات 3*balloon sky S balloons
بالون balloon sky M balloon
هدية wrapped-gift ground M present
كعكة birthday-cake ground L cake
شمعة candle ground S candle
ألعابنارية fireworks sky L fireworks
حلوى candy ground S sweet
مصاصة lollipop ground S lollipop
شريط ribbon ground S ribbon
مفرقعة party-popper ground M party_popper
فانوس red-paper-lantern sky M lantern
كرةديسكو mirror-ball sky M disco_ball
بطاقةدعوة love-letter ground M invitation
عروس person-with-veil ground L bride
عريس person-in-tuxedo ground L groom
بهلوان person-juggling ground L juggler
هدايا 3*wrapped-gift ground S presents
شموع 3*candle ground T candles
أعلام 3*triangular-flag ground S flags
تورتة birthday-cake ground M cake
فوانيس 3*red-paper-lantern sky S lanterns
""")

theme("camping", "تخييم", "mountain", """
خيمة tent ground X tent
نار fire ground M fire
حطب wood ground M firewood
جبل mountain ground X mountain
بوصلة compass ground M compass
خريطة world-map ground M map
كشاف flashlight ground M torch
حقيبةظهر backpack ground M backpack
فأس axe ground M axe
حبل knot ground M rope
نجمة star sky S star
قمر full-moon sky X moon
بومة owl tree M owl
ذئب wolf peek M wolf
سنجاب chipmunk tree S squirrel
صنوبر evergreen-tree ground X pine
كوخ hut ground X hut
صخرة rock ground M rock
صنارة fishing-pole ground M fishing_rod
أيل moose peek L moose
جزمة hiking-boot ground M boot
فطر brown-mushroom ground S mushroom
شجرة deciduous-tree ground X tree
ثعلب fox peek M fox
قنفذ hedgehog ground S hedgehog
قدر pot-of-food ground M pot
متسلق person-climbing ground L climber
خيام 3*tent ground X tents
صخور 3*rock ground M rocks
نجوم 3*star sky T stars
أكواخ 3*hut ground X huts
""")

theme("winter", "شتاء", "snow", """
رجلالثلج snowman ground X snowman
ندفةثلج snowflake sky M snowflake
زلاجة sled ground M sledge
زلاجات skis ground M skis
حذاءتزلج ice-skate ground M skate
متزلج skier ground L skier
معطف coat ground L coat
وشاح scarf ground M scarf
قفازات gloves ground M gloves
دبقطبي polar-bear peek L polar_bear
بطريق penguin ground M penguin
فقمة seal ground M seal
صنوبر evergreen-tree ground X pine
كوخ hut ground X hut
ثلج cloud-with-snow sky M snow
جبل mountain ground X mountain
أيل moose peek L moose
جزمة hiking-boot ground M boot
ذئب wolf peek M wolf
ثعلب fox peek M fox
أرنب rabbit ground M hare
سنجاب chipmunk tree S squirrel
صوف yarn ground S wool
قمة snow-capped-mountain ground X peak
دببة 3*polar-bear peek L polar_bears
فقمات 3*seal ground M seals
""")

theme("market", "سوق", "market", """
خاتم ring ground T ring
جوهرة gem-stone ground T gem
محفظة purse ground S purse
عملة coin ground S coin
بطاقة credit-card ground S card
عربةتسوق shopping-cart ground L trolley
أكياس shopping-bags ground M shopping_bags
إيصال receipt ground M receipt
ميزان balance-scale ground M scales
سلة basket ground M basket
محفظة purse ground S purse
ملصق label ground S label
نقود 3*coin ground T coins
جواهر 3*gem-stone ground T gems
خواتم 3*ring ground T rings
تفاح 3*red-apple ground S apples
""")

theme("tales", "حكايات", "castle", """
قلعة castle ground X castle
تاج crown ground M crown
سيف crossed-swords ground M swords
خنجر dagger ground M dagger
درع shield ground M shield
قوس bow-and-arrow ground M bow
تنين dragon sky X dragon
حصان horse ground X horse
عصاسحرية magic-wand ground M magic_wand
كرةبلورية crystal-ball ground M crystal_ball
مخطوطة scroll ground M scroll
شبح ghost sky M ghost
أميرة princess ground L princess
أمير prince ground L prince
عنقاء phoenix-bird sky L phoenix
ساعةرملية hourglass-done ground M hourglass
مفتاح key ground S key
جوهرة gem-stone ground S gem
ساحر person-mage ground L wizard
جني person-genie ground L genie
جنية person-fairy sky L fairy
مفتاحقديم old-key ground M old_key
ملك person-with-crown ground L king
حورية person-merpeople water L mermaid
بطل person-superhero ground L hero
حصن castle ground X fort
سيوف 3*crossed-swords ground S swords
دروع 3*shield ground S shields
تيجان 3*crown ground S crowns
قلاع 3*castle ground X castles
""")

theme("toys", "ألعاب", "playroom", """
كرة soccer-ball ground S ball
سيارةسباق racing-car ground M toy_racing_car
قطار locomotive ground M toy_train
طبل drum ground S drum
سكوتر kick-scooter ground M scooter
مغناطيس magnet ground S magnet
بالونات 3*balloon sky S balloons
دبدوب teddy-bear ground M teddy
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
ذراعتحكم joystick ground M joystick
دمىروسية nesting-dolls ground M nesting_dolls
""")

theme("jobs", "مهن", "town", """
رائدفضاء astronaut ground L astronaut
مغني singer ground L singer
خريج student ground L graduate
حارس guard ground L guard
بهلوان person-juggling ground L juggler
ساحر person-mage ground L magician
أطباء 3*health-worker ground L doctors
عمال 3*construction-worker ground L builders
طبيب health-worker ground L doctor
شرطي police-officer ground L policeman
إطفائي firefighter ground L firefighter
مزارع farmer ground L farmer
معلم teacher ground L teacher
طباخ cook ground L cook
عامل construction-worker ground L builder
ميكانيكي mechanic ground L mechanic
عالم scientist ground L scientist
طيار pilot ground L pilot
رسام artist ground L painter
مبرمج technologist ground L programmer
محقق detective ground L detective
موظف office-worker ground L clerk
قاضي judge ground L judge
""")

theme("science", "علوم", "lab", """
ترس gear ground S gear
بوصلة compass ground S compass
ميزان balance-scale ground M scales
ساعةرملية hourglass-done ground S hourglass
كرةأرضية globe-showing-americas ground M globe
حاسوب laptop ground M laptop
روبوت robot ground L robot
مجهر microscope ground M microscope
أنبوب test-tube ground M test_tube
مغناطيس magnet ground M magnet
تلسكوب telescope ground M telescope
حمضنووي dna ground M dna
جرثومة microbe ground M germ
ميزانحرارة thermometer ground M thermometer
عالم scientist ground L scientist
بطارية battery ground S battery
مصباح light-bulb sky M light_bulb
عدسة magnifying-glass-tilted-left ground M magnifying_glass
""")

theme("sweets", "حلويات", "bakery", """
فراولة strawberry ground S strawberry
كرز cherries ground S cherries
عسل honey-pot ground S honey
كعكة birthday-cake ground L cake
فطيرة pie ground M pie
دونات doughnut ground M doughnut
حلوى candy ground S sweet
مصاصة lollipop ground S lollipop
شوكولاتة chocolate-bar ground M chocolate
مثلجات ice-cream ground M ice_cream
بسكويت cookie ground S biscuit
كعكةصغيرة cupcake ground M cupcake
كراميل custard ground M custard
عسل honey-pot ground M honey
فشار popcorn ground M popcorn
كعكةالحظ fortune-cookie ground S fortune_cookie
وافل waffle ground M waffle
فطائر pancakes ground M pancakes
كرواسون croissant ground M croissant
بوظة soft-ice-cream ground M soft_ice_cream
كعكالقمر moon-cake ground M moon_cake
سكاكر candy ground S sweets
باغيت baguette-bread ground S baguette
قطعةكعك shortcake ground S slice_of_cake
كعك bagel ground S bagel
كعكات 3*cupcake ground S cupcakes
حلويات 3*candy ground T sweets
""")



theme("zoo", "حديقة الحيوان", "zoo", """
ذئب wolf peek M wolf
ثعلب fox peek M fox
غزال deer ground L deer
نسر eagle sky M eagle
بومة owl tree S owl
فهد leopard ground L leopard
أيل moose peek L moose
خفاش bat tree S bat
قنفذ hedgehog ground S hedgehog
سنجاب chipmunk tree S squirrel
أسد lion peek L lion
نمر tiger ground L tiger
فيل elephant ground X elephant
زرافة giraffe ground X giraffe
حماروحشي zebra ground L zebra
وحيدالقرن rhinoceros ground X rhino
غوريلا gorilla ground X gorilla
قرد monkey tree M monkey
كنغر kangaroo ground L kangaroo
كوالا koala peek M koala
باندا panda peek L panda
إنسانالغاب orangutan ground L orangutan
كسلان sloth tree M sloth
لاما llama ground L llama
بطريق penguin ground M penguin
فقمة seal ground M seal
دبقطبي polar-bear peek L polar_bear
ببغاء parrot tree M parrot
طاووس peacock ground L peacock
فلامنغو flamingo ground L flamingo
جمل two-hump-camel ground X camel
تمساح crocodile ground L crocodile
أفعى snake ground M snake
سلحفاة turtle ground M tortoise
راكون raccoon peek M raccoon
ظربان skunk ground M skunk
فيلة 3*elephant ground X elephants
قرود 3*monkey tree M monkeys
سعدان monkey tree M monkey
ثعبان snake ground M snake
نمور 3*tiger ground L tigers
جمال 3*two-hump-camel ground X camels
أسود 3*lion peek L lions
""")
theme("pond", "بحيرة", "pond", """
بطة duck water M duck
إوزة goose water M goose
بجعة swan water L swan
ضفدع frog peek S frog
سمكة fish water M fish
لوتس lotus water S lotus
سلحفاة turtle ground M turtle
تمساح crocodile ground L crocodile
فرسالنهر hippopotamus ground X hippo
قندس beaver ground M beaver
صنارة fishing-pole ground M fishing_rod
زورق canoe water L canoe
فلامنغو flamingo ground L flamingo
حلزون snail ground T snail
شجرة deciduous-tree ground X tree
جاموس water-buffalo ground X buffalo
مجدف person-rowing-boat water L rower
ضفادع 3*frog peek S frogs
طيور 3*bird sky S birds
إوز 3*goose water M geese
بجع 3*swan water L swans
""")

theme("harbour", "ميناء", "harbour", """
صنارةصيد fishing-pole ground M fishing_rod
مراكب 3*sailboat surface X sailing_boats
رافعات 3*building-construction ground X cranes
صناديق 3*package ground S crates
أسماك 3*fish ground S fishes
زورق canoe water L canoe
جزيرة desert-island surface X island
دلفين dolphin water L dolphin
سفينة ship surface X ship
باخرة passenger-ship surface X liner
مركب sailboat surface X sailing_boat
قارب motor-boat surface X motor_boat
زورقسريع speedboat surface X speedboat
عبارة ferry surface X ferry
مرساة anchor ground M anchor
عوامة ring-buoy surface M ring_buoy
صنارة fishing-pole ground M fishing_rod
سمكة fish ground S fish
برميل oil-drum ground M barrel
حبل knot ground S rope
سلسلة chains ground S chain
رافعة building-construction ground X crane
شاحنة delivery-truck ground X lorry
صندوق package ground M crate
موجة water-wave surface M wave
قوارب 3*canoe water L boats
براميل 3*oil-drum ground M barrels
سفن 3*ship surface X ships
أمواج 3*water-wave surface M waves
""")

theme("park", "متنزه", "park", """
سيرك circus-tent ground X circus
بوظة soft-ice-cream ground S soft_ice_cream
رضيع baby ground M baby
فشار popcorn ground S popcorn
عداء person-running ground L runner
دراج person-biking ground L cyclist
أفعوانية roller-coaster ground X roller_coaster
بهلوان person-juggling ground L juggler
زحلوقة playground-slide ground X slide
نافورة fountain ground X fountain
شجرة deciduous-tree ground X tree
كرة soccer-ball ground S ball
دراجةهوائية bicycle ground L bicycle
طائرةورقية kite sky M kite
بالون balloon sky S balloon
حمامة dove tree M pigeon
سنجاب chipmunk tree S squirrel
ولد boy ground L boy
بنت girl ground L girl
طفل child ground L child
رجل man ground L man
امرأة woman ground L woman
لوحتزلج skateboard ground M skateboard
سكوتر kick-scooter ground M scooter
مثلجات ice-cream ground S ice_cream
كلب dog ground M dog
عجلةدوارة ferris-wheel ground X ferris_wheel
أطفال 3*child ground L children
""")

theme("construction", "ورشة بناء", "site", """
رافعة building-construction ground X crane
عامل construction-worker ground L builder
خوذة rescue-workers-helmet ground S helmet
سلم ladder ground L ladder
طوب brick ground M bricks
حاجز construction ground M barrier
معول pick ground M pickaxe
مطرقة hammer ground S hammer
منشار carpentry-saw ground M saw
شاحنة delivery-truck ground X lorry
سيارةنقل pickup-truck ground X pickup
برميل oil-drum ground M barrel
سترة safety-vest ground M safety_vest
دلو bucket ground S bucket
صخرة rock ground M rock
مفتاحربط wrench ground S spanner
سلسلة chains ground S chain
مصعد elevator ground L lift
خوذ 3*rescue-workers-helmet ground S helmets
حجارة 3*rock ground M stones
""")

theme("railway", "محطة قطار", "station", """
كرسي chair ground M chair
جرس bell wall S bell
مظلة umbrella ground S umbrella
شرطي police-officer ground L police_officer
هاتف telephone ground S telephone
قطارات 3*locomotive ground X trains
قهوة hot-beverage ground S coffee
حقيبةظهر backpack ground S backpack
قطار locomotive ground X train
ترام tram ground X tram
قطارسريع bullet-train ground X high_speed_train
عربة railway-car ground X carriage
محطةقطار station ground X railway_station
حقيبة luggage ground M suitcase
تذكرة admission-tickets ground S ticket
ساعة mantelpiece-clock wall M clock
خريطة world-map wall M map
حافلة bus ground X bus
سيارةأجرة taxi ground X taxi
طيار pilot ground L pilot
موظف office-worker ground L clerk
صحيفة newspaper ground S newspaper
حقائب 3*luggage ground M suitcases
تذاكر 3*admission-tickets ground T tickets
ساعات 3*mantelpiece-clock wall S clocks
""")

theme("reef", "أعماق البحر", "reef", """
فقمة seal water M seal
بطريق penguin water M penguin
فقاعات bubbles water S bubbles
أصداف 3*spiral-shell ground T shells
حيتان 3*spouting-whale water X whales
نظارةغوص diving-mask ground S diving_mask
أخطبوطات 3*octopus water M octopuses
دلافين 3*dolphin water L dolphins
قناديل 3*jellyfish water M jellyfish
سمكة fish water M fish
سمكةملونة tropical-fish water M tropical_fish
قرش shark water L shark
حوت spouting-whale water X whale
دلفين dolphin water L dolphin
أخطبوط octopus water M octopus
حبار squid water M squid
مرجان coral ground M coral
قنديل jellyfish water M jellyfish
سلحفاة turtle water M turtle
سلطعون crab ground S crab
كركند lobster ground M lobster
جمبري shrimp water S shrimp
محار oyster ground S oyster
صدفة spiral-shell ground S shell
مرساة anchor ground M anchor
قروش 3*shark water L sharks
سلاحف 3*turtle water M turtles
""")

def extend(key, lines):
    """More words for a theme. A line holding only a word takes that word's entry from the
    theme that lists it first (a word keeps one icon, zone, size and gloss everywhere)."""
    known = {w["word"]: w for t in THEMES.values() for w in t["words"]}
    have = {w["word"] for w in THEMES[key]["words"]}
    for line in lines.strip().splitlines():
        for part in [line.strip()] if len(line.split()) > 1 else line.split():
            if not part or part.startswith("#"):
                continue
            fields = part.split(None, 4)
            if len(fields) == 1:
                entry = dict(known[fields[0]])
            else:
                word, icon, zone, size, gloss = fields
                assert word not in known or known[word]["icon"] == icon, word
                entry = {"word": word, "icon": icon, "zone": zone, "size": size, "gloss": gloss}
                known[word] = entry
            if entry["word"] not in have:
                THEMES[key]["words"].append(entry)
                have.add(entry["word"])


# Second edition: more words where the stages ran short of a length. New icons of the set, the
# singular of a collective drawn alone (جزرة beside جزر), a second common name of another length
# (نجم beside نجمة, دكتور beside طبيب), groups of three drawn for plurals, and words of one theme
# that also belong in another's scene.
extend("fruit", """
زيتون 3*olive ground S olives
إجاص pear ground M pear
برتقال 3*tangerine ground S oranges
ليمونة lemon ground M lemon
خوخة peach ground M peach
بطيخة watermelon ground L watermelon
شجرة
سلة basket ground M basket
سلم
مزارع
فلاح farmer ground L farmer
عصفور
نحلة
""")
extend("vegetables", """
جزرة carrot ground M carrot
بصلة onion ground M onion
خيارة cucumber ground M cucumber
زنجبيل ginger-root ground M ginger
زيتون
فلاح
مزارع
جرار tractor ground X tractor
سلة
دلو
سنبلة
""")
extend("food", """
شاورما stuffed-flatbread ground M shawarma
سلطة green-salad ground M salad
بيض 3*egg ground S eggs
طبق fork-and-knife-with-plate ground M plate
كستناء chestnut ground S chestnuts
عسل
عصير
""")
extend("kitchen", """
طبق
بيض
رضاعة baby-bottle ground S baby_bottle
خبز
جبنة
حليب
قهوة
""")
extend("farm", """
جرار
بيض
خيل 3*horse ground L horses
عنزة goat ground L goat
فلاح
فلاحة woman-farmer ground L farm_woman
سطل bucket ground M pail
جرذ rat ground S rat
فأر mouse ground S mouse
كلب
قطة
هرة
بيت house ground X farmhouse
شجرة
جزرة
ذرة
""")
extend("savanna", """
شجرة
غزال
نسر
أسود
قرود
سحالي 3*lizard ground S lizards
أفاعي 3*snake ground M snakes
تماسيح 3*crocodile ground L crocodiles
صخرة
شمس
خنفساء
عقرب
""")
extend("forest", """
بوم 3*owl tree S owls
شجر 3*deciduous-tree ground X trees
نحلة
غزلان
ضفادع
يرقة
خنفساء
عنكبوت
نملة
""")
extend("sea", """
سفينة
باخرة
سباح
أمواج
زورق
سمك 3*fish water S fish
""")
extend("beach", """
مثلجات
بوظة
قارب
زورق
أمواج
عصير
بطيخ
""")
extend("weather", """
طيور
طائرة
بالون
مروحية
حمامة
نسر
جبل
بيت
جزمة
عصفور
نخلة
ورقةشجر
أوراق
قمة
طائرات
شجر
عاصفة cloud-with-lightning-and-rain sky L storm
سحب 3*cloud sky L clouds
جليد ice ground M ice
موجة
""")
extend("space", """
فضائي alien sky L alien
نجم star sky S star
بدر full-moon sky L full_moon
""")
extend("street", """
موقف bus-stop ground L bus_stop
صبي boy ground L boy
فتاة girl ground L girl
جدة old-woman ground L grandmother
عجوز old-man ground L old_man
دراجة bicycle ground M bicycle
بيت
كلب
قطة
حمامة
مترو metro ground X metro
رجال 3*man ground L men
نساء 3*woman ground L women
شرطة 3*police-officer ground L police
""")
extend("buildings", """
بيت
موقف
شجرة
حمامة
""")
extend("travel", """
مقعد seat ground L seat
صبي
فتاة
عجوز
كتاب
""")
extend("railway", """
مترو
مقعد
صبي
فتاة
عجوز
جدة
حمامة
""")
extend("school", """
معلمة woman-teacher ground L teacher_f
مدرس teacher ground L teacher
معلم
صبي
فتاة
ولد
بنت
دفتر
حقيبةظهر
ساعة
حاسوب
خريطة
مجهر
""")
extend("home", """
رضاعة
جدة
عجوز
فأر
خيط thread ground S thread
إبرة sewing-needle ground S needle
قطة
كلب
صبي
فتاة
راديو radio ground M radio
تلفزيون television ground L television
""")
extend("office", """
موظفة woman-office-worker ground L office_worker_f
كرسي
ساعة
كتاب
كتب
قهوة
كمبيوتر laptop ground M computer
""")
extend("clothes", """
سرير
مصباح
كرسي
منبه
نافذة
شباك
باب
لوحة
نبتة
حقيبة
حقائب
مظلة
خواتم 3*ring ground S rings
جوهرة
جواهر
أحمرشفاه
طلاءأظافر
مشط
شبشب
أوشحة 3*scarf ground M scarves
جينز jeans ground M jeans
محافظ 3*purse ground S purses
صوف
حقيبةظهر
قبعةتخرج
نظارةشمسية
ثوبسباحة
معطفأبيض
خيط
إبرة
مقص
مرآة
""")
extend("hospital", """
ممرضة woman-health-worker ground L nurse
دكتور health-worker ground L doctor
عصا white-cane ground M cane
حبوب 3*pill ground S pills
رضيع
سرير
""")
extend("tools", """
سطل
مغناطيس
مكنسة
مطفأة
""")
extend("music", """
مطرب singer ground L singer
مغنية woman-singer ground L singer_f
راديو
أقنعة performing-arts wall M masks
""")
extend("sport", """
علم chequered-flag ground M flag
دراجة
قوس
حذاءرياضي
قميصرياضي
""")
extend("desert", """
خريطة
حقيبةظهر
كشاف
قدر
دلو
حبل
صخور
إبل 3*camel ground L camels
عنزة
عقارب 3*scorpion ground S scorpions
سحالي
أفاعي
خنجر
قهوة
إبريق
شاي
نسور
""")
extend("garden", """
ورد 3*rose ground S roses
عشب herb ground S grass
سطل
بيت
سلة
قطة
""")
extend("birds", """
بوم
ببغاوات 3*parrot tree M parrots
طواويس 3*peacock ground L peacocks
جناح wing sky M wing
بيض
شجرة
بجع
إوزة
""")
extend("insects", """
بعوض 3*mosquito sky S mosquitoes
يرقات 3*bug ground S caterpillars
جنادب 3*cricket ground S crickets
عقارب
زهرة
وردة
شجرة
ضفدع
حلزونات
""")
extend("pets", """
فأر
هرة
كتكوت
أرانب
سلاحف
عصفور
حمامة
""")
extend("party", """
أقنعة
تاج
عصير
طبل
بوق
نجمة
ساحر
""")
extend("camping", """
إبريق
شاي
قهوة
سطل
دلو
نجم
بوم
شجر
جبال
سمكة
""")
extend("winter", """
جليد
بطاريق 3*penguin ground L penguins
كستناء
قهوة
شاي
طاقية
جبال
ذئاب
ثعالب
أرانب
""")
extend("market", """
زيتون
زنجبيل
كستناء
بيض
جبنة
خبز
عسل
سمكة
صندوق
شمسية
""")
extend("tales", """
ساحرة woman-mage ground L witch
سراج
خيل
تنانين 3*dragon ground L dragons
بومة
ذئب
جواهر
""")
extend("toys", """
ديناصور t-rex ground M dinosaur
كرات
قارب
طائرة
صاروخ
بطة
سيارة
""")
extend("jobs", """
ممرضة
معلمة
مدرس
فلاح
فلاحة
دكتور
مطرب
موظفة
شرطية woman-police-officer ground L policewoman
عالمة woman-scientist ground L scientist_f
طباخة woman-cook ground L cook_f
رسامة woman-artist ground L artist_f
قاضية woman-judge ground L judge_f
""")
extend("science", """
عالمة
أنابيب 3*test-tube ground M test_tubes
صاروخ
كوكب
قمرصناعي
قطرة
""")
extend("sweets", """
مصاصات 3*lollipop ground M lollipops
خبز
رغيف
أرغفة
حليب
بيض
زبدة
شاي
قهوة
""")
extend("zoo", """
بطاريق
ببغاوات
تماسيح
إبل
طواويس
زرافات
غزلان
دببة
""")
extend("pond", """
بعوض
صخرة
سلاحف
أسماك
قارب
سمك
""")
extend("harbour", """
شاحنات
سمك
طيور
عامل
فقمة
بطة
سلة
دلو
سطل
شمس
علم
سلم
""")
extend("park", """
فراشة
شمسية
مظلة
عصير
شطيرة
سلة
كاميرا
صنوبر
نخلة
عشب
رسام
حارس
شرطي
صبي
فتاة
جدة
عجوز
دراجة
بطة
حمام
عصفور
بالونات
زهرة
وردة
قطة
رجال
نساء
""")
extend("construction", """
جرار
سطل
رافعات
عمال
حبل
حبال
مفك
براغي
فأس
مطارق
""")
extend("reef", """
سمك
""")
extend("railway", """
صحف 3*newspaper ground S newspapers
شاي
مظلات 3*umbrella ground M umbrellas
نظارة
ساعةيد
حقيبةيد
محفظة
هواتف
جوال
مقاعد 3*seat ground L seats
قبعة
طاقية
""")
extend("weather", """
مظلات
أمطار 3*cloud-with-rain sky L rain_clouds
ثلوج 3*snowflake sky M snowflakes
نظارةشمسية
""")
extend("toys", """
سيارات
قطارات
صواريخ
دباديب 3*teddy-bear ground M teddy_bears
قلمتلوين
لوحألوان
فرشاة
طبول
بوق
جرس
خشخيشة
""")
extend("winter", """
نار
حطب
شمعة
جوارب
معاطف
أوشحة
بوم
غزال
ثلوج
""")
extend("food", """
ساندويش sandwich ground M sandwich
سباغيتي spaghetti ground M spaghetti
""")
extend("travel", """
كاميرات 3*camera ground S cameras
مروحيات 3*helicopter sky L helicopters
""")
extend("street", """
دراجات 3*bicycle ground M bicycles
""")
extend("park", """
دراجات
""")


# Words whose icons look alike, or that a player would name with the same word: a stage holds
# at most one word of each group, so that every object of the picture has one obvious name.
LOOKALIKE = [
    {"سفينة", "باخرة", "عبارة"},
    {"قارب", "زورقسريع"},
    {"ليمون", "ليم"},
    {"بيت", "منزل", "بيوت"},
    {"قلم", "قلمحبر", "قلمرصاص", "قلمتلوين"},
    {"كتاب", "كتب", "كتابمفتوح", "دفتر", "مفكرة"},
    {"حوت", "حوتأزرق"},
    {"جمل", "ناقة"},
    {"قطة", "قطةسوداء"},
    {"كلب", "جرو", "كلبإرشاد"},
    {"سمكة", "سمكةملونة"},
    {"طائرة", "طائرةصغيرة"},
    {"بيضة", "عشالطائر"},
    {"فأر", "جرذ", "هامستر"},
    {"مظلة", "مظلةمطر", "شمسية"},
    {"خروف", "نعجة", "كبش"},
    {"دجاجة", "ديك"},
    {"كتكوت", "فرخ"},
    {"بطة", "إوزة"},
    {"وردة", "توليب", "زهرة", "كركديه"},
    {"ورود", "زهور", "باقة"},
    {"عشبة", "شتلة", "نبتة", "أعشاب", "شتلات"},
    {"تنس", "مضرب"},
    {"نوتة", "نغمة"},
    {"أخطبوط", "حبار"},
    {"مخطط", "رسمبياني"},
    {"ترام", "قطار", "قطارسريع", "عربة"},
    {"متزلج", "زلاجات"},
    {"قميص", "ربطةعنق", "قميصرياضي"},
    {"رعد", "برق"},
    {"غيمة", "مطر", "رعد", "ثلج", "عاصفة", "أمطار"},
    {"نمر", "فهد"},
    {"ثور", "بقرة", "جاموس"},
    {"حذاء", "جزمة", "حذاءرياضي"},
    {"كوب", "فنجان", "شاي"},
    {"ساعة", "منبه"},
    {"هاتف", "جوال"},
    {"حاسوب", "شاشة"},
    {"طبل", "طبلة"},
    {"حقيبة", "حقيبةظهر", "حقيبةعمل", "حقيبةيد"},
    {"كرة", "كرةالرجبي", "كرةأمريكية"},
    {"ورقةشجر", "ورقةقيقب"},
    {"كاميرا", "آلةتصوير"},
    {"فطيرة", "فطائر"},
    {"كعكة", "قطعةكعك", "كعكةصغيرة"},
    {"مثلجات", "بوظة"},
    {"شاحنة", "سيارةنقل", "مقطورة"},
    {"سيارة", "جيب"},
    {"شمعة", "سراج"},
    {"سمكة", "سباح", "غواص"},
    {"سباح", "غواص"},
    {"نظارةغوص", "نظارةسباحة"},
    {"صندل", "شبشب"},
    {"مصباح", "كشاف"},
    {"ميدالية", "وسام", "أوسمة"},
    {"زلاجة", "زلاجات"},
    {"مزارع", "فلاح", "فلاحة"},
    {"معلم", "مدرس", "معلمة"},
    {"مغني", "مطرب", "مغنية"},
    {"موظف", "موظفة"},
    {"طبيب", "دكتور", "ممرضة", "أطباء"},
    {"شرطي", "شرطية", "شرطة"},
    {"عالم", "عالمة"},
    {"طباخ", "طباخة"},
    {"رسام", "رسامة"},
    {"قاضي", "قاضية"},
    {"ساحر", "ساحرة"},
    {"فأر", "جرذ", "فئران"},
    {"راية", "علم", "أعلام"},
    {"بيضة", "بيض"},
    {"بيض", "عشالطائر"},
    {"ولد", "صبي", "أولاد", "طفل"},
    {"بنت", "فتاة", "طفل"},
    {"رجل", "رجال", "عجوز"},
    {"امرأة", "نساء", "جدة"},
    {"غيمة", "سحابة", "سحب", "غيوم", "عاصفة"},
    {"رعد", "برق", "عاصفة"},
    {"نجمة", "نجوم"},
    {"قمر", "أقمار", "هلال"},
    {"ماعز", "عنزة"},
    {"حصان", "فرس", "خيل", "خيول"},
    {"شجرة", "شجر", "أشجار"},
    {"حاسوب", "كمبيوتر", "شاشة"},
    {"بعوضة", "بعوض", "ذبابة", "ذباب"},
    {"يرقة", "يرقات", "دودة", "ديدان"},
    {"تفاحة", "تفاح"},
    {"ليمون", "ليمونة"},
    {"مثلجات", "بوظة"},
    {"دلو", "سطل", "دلاء"},
    {"طبق", "صحن", "صحون"},
    {"أفعى", "أفاعي", "ثعبان"},
    {"سحلية", "سحالي"},
    {"عقرب", "عقارب"},
    {"جمل", "ناقة", "إبل", "جمال", "بعير"},
    {"شطيرة", "ساندويش"},
    {"خبز", "رغيف", "أرغفة"},
    {"غزال", "غزلان", "أيل"},
    {"شجرة", "شجر", "أشجار", "صنوبر", "صنوبرات"},
    {"ندفةثلج", "ثلوج"},
    {"مظلة", "مظلات", "شمسية"},
    {"دبدوب", "دباديب"},
    {"بنطال", "جينز"},
    {"نظارة", "نظارات", "نظارةشمسية"},
    {"دراجةهوائية", "دراجة", "دراجات"},
]


def base_icon(icon):
    """The icon's name without the count of a group ("3*fish" is three fish)."""
    return icon.split("*", 1)[1] if "*" in icon else icon


def icon_count(icon):
    return int(icon.split("*", 1)[0]) if "*" in icon else 1


def lookalike_groups():
    """LOOKALIKE, and the words drawn with the same icon (a thing and a group of it, or two
    names of one thing): a stage never holds two words of a group."""
    by_icon = {}
    for t in THEMES.values():
        for w in t["words"]:
            by_icon.setdefault(base_icon(w["icon"]), set()).add(w["word"])
    # a group also holds the other names of its members' icons (خراف beside خروف and نعجة)
    grown = []
    for g in LOOKALIKE:
        icons = {base_icon(w["icon"]) for t in THEMES.values() for w in t["words"]
                 if w["word"] in g}
        grown.append(set(g).union(*(by_icon[i] for i in sorted(icons))))
    return grown + [g for g in by_icon.values() if len(g) > 1]


# ---------------------------------------------------------------- one name per thing drawn
# Words taken out of the game: a second name for an icon that already has one (the name every
# player from Morocco to Oman would type stays), dialect and regional words, rare words, names
# that do not match what the icon draws (its number, its gender or the whole name), and things
# that do not suit a children's game played across the Arab world (sorcery, fortune telling).
RETIRED = set("""
عصافير سحب شجر سمك خيل صناديق حجارة ورد قواقع رائد حوض ناقوس دراجة عصفور تورتة صبي سطل
باص سكاكر جزر حصن هرة جبنة سحابة كنبة خيارة فلاح إطفائية صنارةصيد صحن بدر فتاة ماعز
دكتور عشب فرس دار جينز كمبيوتر ليمونة سعدان عمارة بصلة صندوق خوخ خوخة إجاص طنجرة راديو
ساندويش شال مطرب ثعبان سباغيتي نجم تاكسي مدرس تلفزيون كمنجة بطيخة شباك جذع بعير ناقة
بوظة شبشب جوال صيصان جزمة مرطبان مكبس ظربان خشخيشة رباع حافظة معلبات سيف طاقية حورية
جمباز كراميل عريس نعجة جرذ مركب مراكب مقعد مقاعد مؤقت عربة عبارة
ساحر ساحرة عصاسحرية جنية جني كرةبلورية شبح تمثال فانوس فوانيس كيمونو كعكالقمر كعكةالحظ
عيدان
""".split())

for _t in THEMES.values():
    _t["words"] = [w for w in _t["words"] if w["word"] not in RETIRED]
LOOKALIKE = [g - RETIRED for g in LOOKALIKE if len(g - RETIRED) > 1]

# Things a phone-size picture shows alike (or that only their colour tells apart).
LOOKALIKE += [
    {"بسكويت", "رغيف", "كعك"},
    {"حلويات", "مصاصات", "حلوى", "مصاصة"},
    {"قاضي", "قاضية", "خريج"},
    {"امرأة", "موظفة", "نساء"},
    {"نساء", "أطفال", "رجال"},
    {"قرص", "أسطوانة", "أقراص"},
    {"قارب", "زورق", "زورقسريع", "قوارب"},
    {"سفينة", "باخرة", "سفن"},
]

# ---------------------------------------------------------------- third edition: new things
# New icons, and words of other themes that belong in these scenes, in place of the names
# taken out above.
extend("harbour", """
قارب
موجة
سمكة
مرساة
عوامة
محار
حبل
سلسلة
خطاف
سلطعون
""")
extend("tales", """
تاج
جوهرة
جواهر
قوس
جرة
شمعة
بوق
حصان
خيول
مفتاح
تيجان
كيسنقود money-bag ground S money_bag
""")
extend("music", """
جرس
كرسي
باقة
تذكرة
مصباح
ميكروفون
غيتارات 3*guitar ground M guitars
""")
extend("home", """
كراسي
دباديب
مصابيح 3*light-bulb wall S light_bulbs
مرايا 3*mirror wall M mirrors
بطاريات 3*battery ground S batteries
""")
extend("kitchen", """
مصابيح
""")
extend("railway", """
قطار
ترام
مترو
""")
extend("travel", """
قطار
فندق hotel ground X hotel
""")
extend("school", """
حقيبةظهر
كرةأرضية
حواسيب 3*laptop ground M laptops
""")
extend("office", """
حواسيب
تقويم
""")
extend("food", """
شطائر 3*sandwich ground S sandwiches
فولسوداني peanuts ground S peanuts
بطاطاحلوة roasted-sweet-potato ground S sweet_potato
""")
extend("vegetables", """
بطاطاحلوة
""")
extend("desert", """
شمس
نسر
خنفساء
عقرب
سحلية
أفعى
""")
extend("weather", """
شمس
قمر
نجمة
""")
extend("space", """
شمس
""")
extend("sport", """
تذكرة
""")
extend("buildings", """
فندق
متجر convenience-store ground X shop
""")
extend("street", """
متجر
""")
extend("pond", """
ضفدع
ضفادع
سلحفاة
بطة
إوزة
بجعة
""")
extend("winter", """
رجلالثلج
ندفةثلج
ثلوج
""")
extend("space", """
""")
extend("bathroom", """
بطة
مرآة
""")
extend("camping", """
حقيبةظهر
بوصلة
خريطة
كشاف
نار
حطب
فأس
قدر
إبريق
غيتار
""")
extend("jobs", """
شرطي
عامل
مزارع
طبيب
معلم
ممرضة
طيار
إطفائي
""")
extend("toys", """
قطار
بالون
كرة
دبدوب
روبوت
طائرةورقية
سيارةسباق
""")
extend("sweets", """
كعكة
حلوى
عسل
مثلجات
شوكولاتة
فطيرة
""")
extend("reef", """
سمكة
قرش
حوت
محار
مرجان
صدفة
سلطعون
""")
extend("tales", """
خاتم
بومة
ذئب
""")
extend("clothes", """
ساعةيد
نظارةشمسية
قبعة
حقيبةظهر
مظلة
تاج
""")
extend("jobs", """
حراس 3*guard ground L guards
طيارون 3*pilot ground L pilots
طباخون 3*cook ground L cooks
مزارعون 3*farmer ground L farmers
خريجون 3*student ground L graduates
إطفائيون 3*firefighter ground L firefighters
علماء 3*scientist ground L scientists
""")
extend("tales", """
ملوك 3*person-with-crown ground L kings
أمراء 3*prince ground L princes
أميرات 3*princess ground L princesses
""")
extend("street", """
بنات 3*girl ground L girls
أولاد 3*boy ground L boys
إشارات 3*vertical-traffic-light ground L traffic_lights
""")
extend("park", """
بنات
أولاد
""")
extend("home", """
رضع 3*baby ground M babies
خيوط 3*thread ground S threads
إبر 3*sewing-needle ground S needles
أبواب 3*door ground X doors
نوافذ 3*window wall L windows
مكانس 3*broom ground M brooms
""")
extend("buildings", """
مصرف bank ground X bank
""")
extend("street", """
مصرف
فندق
""")
extend("sport", """
عداؤون 3*person-running ground L runners
متزلجون 3*skier ground L skiers
سباحون 3*person-swimming water L swimmers
دراجون 3*person-biking ground L cyclists
""")
extend("insects", """
دعسوقات 3*lady-beetle ground S ladybirds
""")
extend("garden", """
دعسوقات
""")
extend("toys", """
روبوتات 3*robot ground M robots
ديناصورات 3*t-rex ground L dinosaurs
""")
extend("kitchen", """
سكاكين 3*kitchen-knife ground S knives
أباريق 3*teapot ground M teapots
""")
extend("tools", """
مفكات 3*screwdriver ground S screwdrivers
مناشير 3*carpentry-saw ground M saws
""")
extend("science", """
مجاهر 3*microscope ground M microscopes
مجهر
""")
extend("travel", """
بوصلات 3*compass ground S compasses
""")
extend("music", """
كمانات 3*violin ground M violins
ميكروفونات 3*microphone ground S microphones
""")
extend("market", """
بطاقات 3*credit-card ground S cards
ورقةنقدية dollar-banknote ground S banknote
كيسنقود
""")
extend("hospital", """
عكازات 3*crutch ground M crutches
""")
extend("office", """
طابعات 3*printer ground M printers
شاشات 3*desktop-computer ground M screens
""")
extend("farm", """
جرارات 3*tractor ground X tractors
جرار
""")
extend("construction", """
حفرة hole ground M hole
""")
extend("reef", """
سمكةمنتفخة blowfish water M pufferfish
""")
extend("sea", """
سمكةمنتفخة
""")
extend("forest", """
آثارأقدام footprints ground S footprints
""")
extend("winter", """
آثارأقدام
""")
extend("food", """
فولسوداني
""")
LOOKALIKE += [
    {"متزلج", "متزلجون", "زلاجات"},
    {"حارس", "حراس"}, {"طيار", "طيارون"}, {"طباخ", "طباخون"}, {"مزارع", "مزارعون"},
    {"خريج", "خريجون"}, {"إطفائي", "إطفائيون"}, {"عالم", "علماء"}, {"ملك", "ملوك"},
    {"أمير", "أمراء"}, {"أميرة", "أميرات"}, {"بنت", "بنات"}, {"ولد", "أولاد"},
    {"رضيع", "رضع"}, {"خيط", "خيوط"}, {"إبرة", "إبر"}, {"باب", "أبواب"}, {"نافذة", "نوافذ"},
    {"مكنسة", "مكانس"}, {"عداء", "عداؤون"}, {"سباح", "سباحون"}, {"دراج", "دراجون"},
    {"دعسوقة", "دعسوقات"}, {"روبوت", "روبوتات"}, {"ديناصور", "ديناصورات"},
    {"سكين", "سكاكين"}, {"إبريق", "أباريق"}, {"مفك", "مفكات"}, {"منشار", "مناشير"},
    {"مجهر", "مجاهر"}, {"بوصلة", "بوصلات"}, {"كمان", "كمانات"}, {"ميكروفون", "ميكروفونات"},
    {"بطاقة", "بطاقات"}, {"عكاز", "عكازات"}, {"طابعة", "طابعات"}, {"شاشة", "شاشات"},
    {"جرار", "جرارات"}, {"إشارةمرور", "إشارات"}, {"ورقةنقدية", "نقود", "عملة"},
    {"شرطي", "شرطة"}, {"عامل", "عمال"}, {"طبيب", "أطباء"}, {"طفل", "أطفال"},
]
extend("bathroom", """
دلو
كوب
""")
extend("space", """
راية
""")
extend("reef", """
حبار
جمبري
كركند
سلحفاة
أسماك
فقاعات
قنديل
دلفين
أخطبوط
""")
LOOKALIKE += [{"أرض", "كرةأرضية"}]

# A penguin belongs on the ice, not on a tropical beach or in a warm sea.
THEMES["sea"]["words"] = [w for w in THEMES["sea"]["words"] if w["word"] != "بطريق"]
extend("hospital", """
أشعة x-ray wall M x_ray
قطرةدم drop-of-blood ground S drop_of_blood
مستشفى
سيارةإسعاف
""")
extend("tales", """
سيفان crossed-swords wall M two_swords
""")
extend("kitchen", """
علب 3*canned-food ground S cans
""")
extend("office", """
جهازعرض film-projector ground M projector
""")
extend("winter", """
وشاح
معطف
قبعة
متزلجون
""")
extend("desert", """
آثارأقدام
""")
extend("travel", """
مترو
ترام
""")
LOOKALIKE += [{"سيفان", "سيوف"}, {"علب", "معلبات"}, {"ثلج", "ثلوج", "ندفةثلج"}]

# Words that ask more of a player than a first shelf should (rarer things, foreign or long
# names): stages 1 to 12 take them only where nothing commoner fits.
UNCOMMON = set("""
ديكرومي سنبلة سبانخ كستناء شمام كيوي أفوكادو زنجبيل بروكلي فاصوليا جاموس قندس غرير راكون
قنفذ أيل كسلان إنسانالغاب كوالا لاما حبار كركند محار مرجان معداد مفكرة مذكرة ملزمة ترس معول
قابس مطفأة سراج مسبحة مصيدة غسول شفرة إسفنجة حمضنووي جرثومة رسمبياني مخطط فاكس قرصمرن
ساكسفون أكورديون نوتة مبرمج محقق ميكانيكي هامستر معطفأبيض ثوبسباحة بلوزة كعبعالي
حذاءباليه قميصرياضي جوهرة جواهر صوف لوحألوان عدسة مشبك دبوس ملف قبعةتخرج مثلث خطاف برغي
براغي هوائي مذنب طبقطائر فضائي قمرصناعي تلسكوب عبادالشمس لوتس برسيم كركديه شتلة زهرةالكرز
ورقةقيقب غربان جندب جنادب صرصور يرقة يرقات دعسوقة دعسوقات كاراتيه بيسبول بولينغ غولف
كرةالريشة قرصطائر هوكي كرةالرجبي كرةأمريكية مبارز وسام أوسمة توكتوك مقطورة جيب سيارةنقل
""".split())
extend("clothes", """
مشط
نظارة
""")
extend("weather", """
مروحيات
بالونات
""")

# Words put in after the search: the fourth edition's changes to the vocabulary, applied by the
# generator once the search has laid out the stages (the search itself runs on the vocabulary
# above, so a run from an empty cache lays out the same stages). after_search() adds the new
# words to their themes, takes the retired ones out, and adds the look-alike groups and the
# icons drawn alike; plan.RELAY and plan.SWAPS then use them. A new edition's search folds them
# into the tables above.
LATE_RETIRED = set("""
سبانخ برسيم ملزمة كاري مجدف حطب فرخ قندس ممرضة رسامة
إبل قابس
""".split())

# Names the search takes last (a weaker name where players may type another word): the
# reservation lets them in only where no other word can serve a stage. None yet: the blind
# vetting of every candidate answer (vetting.py) fills it before a new edition's search.
LAST_RESORT = set()

# Words that a stage laid out again takes only where nothing else fits: names a player might
# not type for what is drawn (another word of the same length, a regional or rare word, a thing
# hard to read at phone size).
WEAK = set("""
شاورما موقف رواد مذنب لوحة مبارز زلاجة طرود غسول هوائي طباخة مطفأة فأرة خطاف محار باغيت
حلويات فطائر سيرك صوف برغي سلالم إيصال مفرقعة شريط نغمة مكبرات مذياع كمانات أميرات جواهر
قلاع عدسة عاصفة كركند حبار أصداف قنديل غرير نسر شمام قرصمرن عالم حمضنووي مخطط شاشة جرثومة
عصا شفتان حقنة أبواب موظف بطل ملوك أمراء أميرة رضاعة فلافل قرصطائر كستناء زلاجات أشعة محافظ
صندل مثلجات دعسوقات شتلة أبراج شرطة كرواسون هامبرغر فارس طباخ موظفة حارس باخرة جمبري سنبلة
دباديب بطاطا قدم عضلة لحممشوي جليد غزلان ورقةشجر إوزة إوز أيل كسلان طلاءأظافر غولف عنزة زورق
صحيفة بيدق ملصق كركديه نقود أحجية لوتس توليب أرغفة سراج قمة ندفةثلج دواء طبق أولاد راية ترس معول قاضي قاضية خريج رضع ديكرومي مسبحة مصيدة سلةمهملات ثوبسباحة نوتة أقنعة فضائي
أقمار بهلوان مشبك ملف معداد مثلث جندب جنادب صرصور يرقات
""".split())

# Icons given to words after the search: a drawing that no other word of the game shares.
LATE_ICONS = {
    "دببة": "3*bear",
    "ترام": "tram-car",
    "ثلوج": "3*cloud-with-snow",
}

# theme -> entries, as for extend()
LATE_WORDS = {
    "garden": """
حمامة
أرانب
قنفذ
ديدان
""",
    "space": """
مجرة milky-way sky X galaxy
""",
    "tools": """
مكنسة
دلو
مسطرة
مقص
فرشاة
""",
    "pond": """
غزال
عشبة
زهرة
تماسيح
""",
    "farm": """
ذبابة
""",
    "forest": """
حبل
""",
    "desert": """
جمل
""",
    "kitchen": """
ليمون
برتقالة
طماطم
جزرة
""",
}

# Icons a phone-size picture draws alike, or that a player takes for the same thing (a group of
# three beside one of it where the plural is not the singular's plural): one answer between them
# in the whole game.
DRAWN_ALIKE = [
    {"3*camel", "3*two-hump-camel"},
    {"camel", "two-hump-camel"},
    {"baby-chick", "front-facing-baby-chick", "hatching-chick"},
    {"health-worker", "woman-health-worker"},
    {"canoe", "person-rowing-boat"},
    {"artist", "woman-artist"},
    {"light-rail", "metro", "tram"},
    {"3*polar-bear", "polar-bear"},
    {"3*snowflake", "snowflake"},
]

LATE_LOOKALIKE = [
]


def after_search():
    global LOOKALIKE
    for key, lines in LATE_WORDS.items():
        extend(key, lines)
    for t in THEMES.values():
        for w in t["words"]:
            if w["word"] in LATE_ICONS:
                w["icon"] = LATE_ICONS[w["word"]]
    for t in THEMES.values():
        t["words"] = [w for w in t["words"] if w["word"] not in LATE_RETIRED]
    RETIRED.update(LATE_RETIRED)
    LOOKALIKE = [g - LATE_RETIRED for g in LOOKALIKE + LATE_LOOKALIKE
                 if len(g - LATE_RETIRED) > 1]
    # the words of icons drawn alike are look-alikes too: a stage holds one of them
    for icons in DRAWN_ALIKE:
        g = {w["word"] for t in THEMES.values() for w in t["words"] if w["icon"] in icons}
        if len(g) > 1:
            LOOKALIKE.append(g)


# Words the stages take after those of RELAY are laid out again (plan.FINAL_SWAPS), theme ->
# entries as for extend(), and the names they replace everywhere (FINAL_RETIRED): the three
# farmers drawn are women.
FINAL_WORDS = {
    "fruit": """
سلال
""",
    "birds": """
بطات 3*duck ground M ducks
""",
    "sport": """
حمامة
""",
    "harbour": """
حقائب
دلاء
""",
    "market": """
طفل
رجال
""",
    "vegetables": """
جزر 3*carrot ground M carrots
""",
    "jobs": """
مزارعات 3*farmer ground L women_farmers
""",
}

FINAL_RETIRED = {"مزارعون"}


def after_relay():
    global LOOKALIKE
    for t in THEMES.values():
        t["words"] = [w for w in t["words"] if w["word"] not in FINAL_RETIRED]
    RETIRED.update(FINAL_RETIRED)
    LOOKALIKE = [g - FINAL_RETIRED for g in LOOKALIKE if len(g - FINAL_RETIRED) > 1]
    for key, lines in FINAL_WORDS.items():
        extend(key, lines)
