# The tree-list grid with its own in-place editors.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/TreeList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TreeListPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TreeListEdit.cpp
)
