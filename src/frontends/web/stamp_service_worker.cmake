# Writes the page's service worker with the build's name in it: a hash of every other file
# of the page, so that each build keeps its files in a cache of its own.
#   cmake -DSOURCE=service-worker.js -DPAGE=<page folder> -P stamp_service_worker.cmake
set(names index.html walkerhunt.js walkerhunt.wasm walkerhunt.webmanifest clip_worker.js
          walkerhunt-clip.js walkerhunt-clip.wasm
          icons/walkerhunt-64.png icons/walkerhunt-192.png icons/walkerhunt-512.png)
set(hashes "")
foreach(name ${names})
  if(NOT EXISTS ${PAGE}/${name})
    message(FATAL_ERROR "the page has no ${name} in ${PAGE}")
  endif()
  file(SHA256 ${PAGE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 WALKERHUNT_PAGE_BUILD)
configure_file(${SOURCE} ${PAGE}/service-worker.js @ONLY)
