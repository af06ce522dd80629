# Standard controls no other part supplies (speed button, pop-up windows and menus, file drops,
# image, bevel, hint window, file-open dialog)
# and the desktop backend on SDL2.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/Buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DropFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ExtCtrls.cpp
)
if(TARGET PkgConfig::SDL2)
  target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/sdl/SdlBackend.cpp)
  target_link_libraries(vcl PRIVATE PkgConfig::SDL2)
else()
  target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/sdl/NoDesktop.cpp)
endif()
