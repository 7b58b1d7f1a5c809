# The layers of the program are enforced by the compiler: a library's include
# root holds a link to its own folder only, and the roots of the libraries it
# links come with them. A header of a library it does not link (an upward
# include) is simply not found.
#
#   kumiai_layer(kumiai_books core/books)  ->  #include "core/books/X.h"
function(kumiai_layer target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
