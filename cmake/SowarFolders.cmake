# The game's folders as libraries of their own, in layers: engine; platform; model; storage; ui;
# the screens and their parts (levels, ads, helps, overlays, rating, selector, puzzle); shell on
# top. A folder includes its own headers and those of the folders below it, never one above. Each
# library compiles against an include root of its own in the build tree that holds links to its
# own folder and to the folders it may use, and nothing else: an include running back up does not
# compile ("No such file or directory").
#
# Shared by the native build (CMakeLists.txt) and the browser's (web/CMakeLists.txt): each makes
# sowar_engine and sowar_platform itself (their system libraries and the platform's forms
# differ), then calls sowar_game_folders() for the rest, the same layers in both.
# SOWAR_SOURCE_ROOT: the repository's root; the build settings are generated into
# ${PROJECT_BINARY_DIR}/generated.

set(SOWAR_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)

# sowar_include_root(target folder...): target sees exactly these folders of the tree (and the
# generated build settings).
function(sowar_include_root target)
  set(root ${SOWAR_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${SOWAR_SOURCE_ROOT}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${root} ${PROJECT_BINARY_DIR}/generated)
endfunction()

# sowar_folder(folder [USES folder...] [LEAVE_OUT name...]): the library sowar_<folder> from the
# folder's sources but the files named in LEAVE_OUT (without .cpp), compiled against its own
# include root, linked (privately) to the libraries of the folders it uses.
function(sowar_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LEAVE_OUT")
  set(target sowar_${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${SOWAR_SOURCE_ROOT}/${folder}/*.cpp)
  foreach(name ${arg_LEAVE_OUT})
    list(REMOVE_ITEM sources ${SOWAR_SOURCE_ROOT}/${folder}/${name}.cpp)
  endforeach()
  add_library(${target} STATIC ${sources} ${SOWAR_SOURCE_ROOT}/shell/empty.cpp)
  sowar_include_root(${target} ${folder} ${arg_USES})
  foreach(used ${arg_USES})
    target_link_libraries(${target} PRIVATE sowar_${used})
  endforeach()
endfunction()

# sowar_game_folders([LEAVE_OUT name...]): the folders above the platform, shell/ without the
# files named (its entry points and loops that a build has its own of); sowar_game, the whole game
# for executables, tests and benchmarks; sowar_tree, the whole tree to include from (tests and
# benchmarks). SOWAR_GAME_FOLDERS: the folders below shell/, for an executable's include root.
function(sowar_game_folders)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "LEAVE_OUT")
  # The game's model: the player's progress and the puzzle's rules, plain C++ with no engine and
  # no platform under it.
  sowar_folder(model)
  # Where the progress is stored: the one table of stores and keys, loading and saving.
  sowar_folder(storage USES model platform engine)
  # What the screens share below them: the context a screen receives, widgets, transitions.
  sowar_folder(ui USES storage model platform engine)
  # The screens' parts and the screens.
  sowar_folder(levels USES platform engine)
  sowar_folder(ads USES platform engine)
  foreach(screen helps overlays rating selector)
    sowar_folder(${screen} USES ui storage model platform engine)
  endforeach()
  # The puzzle screen reaches the rest of the game through the host it is given (puzzle/PuzzleHost.h).
  sowar_folder(puzzle USES levels ui storage model platform engine)
  # The game root, start-up, the game session and its hosts: everything below.
  set(folders puzzle selector rating overlays helps ads levels ui storage model platform engine)
  sowar_folder(shell USES ${folders} LEAVE_OUT ${arg_LEAVE_OUT})
  set(SOWAR_GAME_FOLDERS ${folders} PARENT_SCOPE)

  add_library(sowar_tree INTERFACE)
  target_include_directories(sowar_tree INTERFACE ${SOWAR_SOURCE_ROOT} ${PROJECT_BINARY_DIR}/generated)
  add_library(sowar_game INTERFACE)
  target_link_libraries(sowar_game INTERFACE sowar_shell sowar_tree)
  foreach(folder ${folders})
    target_link_libraries(sowar_game INTERFACE sowar_${folder})
  endforeach()
endfunction()
