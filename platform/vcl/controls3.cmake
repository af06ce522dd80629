# Standard controls no other part supplies (speed button, pop-up windows and menus, file drops,
# image, bevel, hint window, file-open dialog)
# and the loader of the desktop backend on SDL2.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/Buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DropFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ExtCtrls.cpp
)
# The class library loads the desktop backend from its own plug-in the first time a desktop is
# asked for, so a headless process never loads SDL2.
target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/DesktopLoader.cpp)
target_link_libraries(vcl PRIVATE ${CMAKE_DL_LIBS})
if(TARGET PkgConfig::SDL2)
  add_library(vcl_sdl MODULE ${CMAKE_CURRENT_LIST_DIR}/src/sdl/SdlBackend.cpp ${CMAKE_CURRENT_LIST_DIR}/src/sdl/X11Frame.cpp)
  target_link_libraries(vcl_sdl PRIVATE vcl PkgConfig::SDL2)
  set_target_properties(vcl_sdl PROPERTIES PREFIX "lib" OUTPUT_NAME vcl_sdl)
endif()
