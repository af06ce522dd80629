# Controls, messages, forms, the application object, backends and the test driver.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/Controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/StdCtrls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TestDriver.cpp
)
