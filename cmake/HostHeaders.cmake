# Debian's header-only libraries for builds whose compiler is not the host's (browser, other
# processors), reached through links of their own folders: the host's whole /usr/include would
# bring its C library's headers along.
set(QUILMORE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${QUILMORE_HOST_HEADERS})
foreach(folder stb nlohmann rapidxml)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "missing /usr/include/${folder}: install the build packages first")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${QUILMORE_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${QUILMORE_HOST_HEADERS})
set(RAPIDXML_INCLUDE_DIR ${QUILMORE_HOST_HEADERS}/rapidxml CACHE PATH "RapidXML's headers" FORCE)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
