# Puts the page's own files beside the built script, wasm and data (cmake -P, after each link).
# The service worker's cache is named after a hash of everything it serves, so a new build is a
# new cache and the old one is dropped.
file(GLOB shell RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(f ${shell})
  if(NOT f STREQUAL "sw.js")
    file(COPY ${SOURCE}/${f} DESTINATION ${PAGE})
  endif()
endforeach()
set(served "")
foreach(f index.html manifest.webmanifest spinward.js spinward.wasm spinward.data)
  file(SHA256 ${PAGE}/${f} h)
  string(APPEND served ${h})
endforeach()
string(SHA256 build "${served}")
string(SUBSTRING ${build} 0 12 build)
file(READ ${SOURCE}/sw.js worker)
string(REPLACE "@BUILD@" "${VERSION}-${build}" worker "${worker}")
file(WRITE ${PAGE}/sw.js "${worker}")
