# Standard controls no other part supplies (speed button, pop-up windows and menus) and the
# desktop backend on SDL2.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/Buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DropFiles.cpp
)
