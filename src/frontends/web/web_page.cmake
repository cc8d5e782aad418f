# The browser page, built by emscripten into <build>/page: index.html, walkerhunt.js and
# walkerhunt.wasm, nothing fetched from elsewhere. The game's loop blocks as it does natively;
# ASYNCIFY lets its waits give the browser its turn. Kept small for loading: no file system
# (the page keeps its files itself, and the frame log comes on standard output) and the small
# allocator, which the game's few allocations a frame never miss.
set(WALKERHUNT_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(WALKERHUNT_PAGE_DIR ${PROJECT_BINARY_DIR}/page)
file(GLOB WALKERHUNT_WEB_SOURCES CONFIGURE_DEPENDS ${WALKERHUNT_WEB_DIR}/*.cpp)
# Each program's JavaScript, emscripten's and the page's, minified once linked: emscripten's own
# pass only takes out the white space, terser shortens the local names and drops what is never
# used as well (a sixth less gzipped). Written beside and renamed, so that a failed run leaves
# no half-written script.
# ASYNCIFY instruments every function that may come to a wait, so that the wait can unwind the
# stack and wind it again; and as it cannot tell where a call through a pointer goes (a virtual
# call, a std::function, each call that may throw), it takes every such call for one that may.
# These functions take no front end, services, watcher or callback: they only work on text,
# numbers, tables and text outputs (the trace's lines and the recording's, the frame log, the
# keys' names and bindings, the end's lines, the kept games, the strings and containers, the
# number conversions, the C library's flush and the C++ library's type matching for
# exceptions), so none can come to a wait and they are left as they are (a tenth of the page
# less). A function that comes to wait is taken off.
set(WALKERHUNT_PAGE_NEVER_WAITS
  "wh::TraceWriter::*" "wh::(anonymous namespace)::append*" "wh::appendShortest*"
  "wh::appendString*" "wh::leadingNumber*" "wh::decimalValue*" "wh::exactDecimal*"
  "wh::significantDigits*" "wh::appendFixed*" "wh::appendWhole*"
  "wh::(anonymous namespace)::keepDigits*"
  "wh::keyName*" "wh::(anonymous namespace)::keyList()*" "wh::KeyBindings::*"
  "wh::ActionBindings::*" "wh::KeyBuffer::*" "wh::web::(anonymous namespace)::WebFrontEnd::rebind()"
  "wh::web::(anonymous namespace)::WebFrontEnd::show(*)"
  "wh::ReplayControls::status*" "wh::endBestLine*" "wh::(anonymous namespace)::endLine*"
  "wh::playingTime*" "wh::Fault::message*" "wh::ScriptError::ScriptError*"
  "(anonymous namespace)::PageGames::keep()" "wh_read_kept" "*gamesToRemove*"
  "*std::__2::*<wh::ScriptFeed::play(*)*>(*)"
  "std::__2::array<*>::*" "std::__2::deque<*>::*" "std::__2::basic_string<*>::*"
  "*std::__2::operator+<*>(*)" "std::__2::to_string*"
  "wh::Run::write(*)" "wh::Run::endRecording(*)" "wh::Run::cutShortLines()*"
  "wh::Run::lineEntered(*)" "wh::Run::clockRead(*)" "wh::BlockSink::*" "wh::FrameLog::*"
  "std::__2::vector<*>::*" "void std::__2::vector<*>::*" "std::__2::__split_buffer<*>::*"
  "std::__2::function<*>::swap(*)" "__cxxabiv1::*" __dynamic_cast
  fflush
  # Allocation, the library's throws and the containers' own work: operator new calls a new
  # handler through a pointer, and the page sets none.
  "operator new*" "std::__2::__throw_*" "std::__2::__vector_base_common<*>::__throw_*"
  "std::__2::__vector_base<*>::*" "std::__2::allocator<*>::allocate*"
  "*std::__2::allocator_traits<*>::construct<*>(*)" "*std::__2::vector<*>::emplace_back*"
  "*std::__2::vector<*>::__construct_at_end*" "std::__2::basic_string_view<*>::*"
  "bool std::__2::operator==<*>(*)" "std::terminate()" __cxa_can_catch fclose
  # Making, moving and dropping a std::function (never calling one).
  "std::__2::function<*>::function(*)" "std::__2::function<*>::function<*>(*)"
  "*std::__2::function<*>::operator=<*>(*)" "std::__2::function<*>::~function()"
  "std::__2::__function::__value_func<*>::operator=(*)"
  "std::__2::__function::__value_func<*>::~__value_func()"
  # The game's faults, the script's reading (not the turns it gives between its runs of lines),
  # the end's lines and the kept games' lists.
  "wh::Services::fault(*)" "wh::(anonymous namespace)::ScriptReader::*"
  "wh::(anonymous namespace)::trimmed*" "wh::(anonymous namespace)::recordedLine*" "wh::rateText*"
  "wh::messageLine*" "wh::killCount*" "wh::endChoiceLine*" "wh::endPlayedLine*" "wh::endKillsLine*"
  "(anonymous namespace)::endOfGame(*)" "wh::drawCornerNote*" "wh::takeGamesNotKept*"
  "wh::bestGame*" "wh::recordOf*" "wh::keptGameFrom*" "wh::HeadlessFrontEnd::startTone*"
  # A run's making, its outputs', screenshots' and script's setting up and its end; the ends of
  # the options, a watched replay and the page's games; a failure's reason.
  "wh::Run::Run(*)" "wh::Run::~Run()*" "non-virtual thunk to wh::Run::~Run()*"
  "std::__2::unique_ptr<wh::Run, *>::reset*" "wh::Run::record(*)" "wh::Run::requestScreenshot(*)"
  "wh::Run::feed(*)" "wh::WatchedReplay::~WatchedReplay()*"
  "(anonymous namespace)::PageGames::~PageGames()*" "wh::failureReason(*)"
  "wh::SessionOptions::~SessionOptions()" "wh::SessionOptions::Screenshot::~Screenshot()"
  # The page's texts and keys as they come in, and the loop's own bookkeeping: on the page its
  # only display is the page's, whose clock, picture and input only call the page's script
  # (which answers at once) and which has no clip maker; its waits are waitForEvents and busy.
  "*(anonymous namespace)::fromPage<*>(*)" "wh::web::PageText::*"
  "std::__2::__optional_destruct_base<wh::web::PageText, false>::*" "wh::web::pageBindings()"
  "wh::web::takeWatchedGame()" "wh::web::takePageKey()" "wh::web::makeFrontEnd(*)"
  "wh::WatchedReplay::WatchedReplay(*)"
  "wh::web::(anonymous namespace)::WebFrontEnd::WebFrontEnd(*)"
  "wh::web::(anonymous namespace)::WebFrontEnd::takeInput(*)"
  "wh::PacedFrontEnd::enter(*)" "wh::PacedFrontEnd::enterGameKey(*)" "wh::PacedFrontEnd::flashNote(*)"
  "wh::PacedFrontEnd::sayStatus(*)" "wh::PacedFrontEnd::sayWords(*)" "wh::PacedFrontEnd::present(*)"
  "wh::PacedFrontEnd::showIfDue(*)" "wh::PacedFrontEnd::waitBegins(*)"
  "wh::PacedFrontEnd::monotonicSeconds()" "wh::PacedFrontEnd::ticksSinceMidnight()"
  "wh::PacedFrontEnd::takeInputAndShowDue(*)")
list(JOIN WALKERHUNT_PAGE_NEVER_WAITS "\n" never_waits)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/page_never_waits.txt CONTENT "${never_waits}\n" @ONLY)

find_program(WALKERHUNT_TERSER terser REQUIRED)
function(walkerhunt_minify target)
  set(script ${WALKERHUNT_PAGE_DIR}/$<TARGET_FILE_NAME:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${WALKERHUNT_TERSER} ${script} --compress --mangle -o ${script}.min
    COMMAND ${CMAKE_COMMAND} -E rename ${script}.min ${script}
    VERBATIM)
endfunction()
# Built for size but where the time goes: the game and the machine beneath it, which a replay
# read unseen plays a million frames of, and the clips' encoder, keep -O3; the rest (the
# session, the page's front end, keys, keeping, the trace and the recordings) runs a few times a
# frame at most, and -Oz makes the page a tenth smaller (a replay's read is as fast).
foreach(layer wh_system wh_run wh_frontends wh_options)
  target_compile_options(${layer} PRIVATE -Oz)
endforeach()
# The number conversions too: the game only shows its kills with them, a few digits a frame.
set_source_files_properties(machine/number_conversion.cpp PROPERTIES COMPILE_OPTIONS -Oz)
set_source_files_properties(run/gif_clip.cpp run/gif_writer_own.cpp run/gif_writer_page.cpp
                            run/clip_capture.cpp PROPERTIES COMPILE_OPTIONS -O3)
add_executable(walkerhunt_page ${PROJECT_SOURCE_DIR}/src/app/web_main.cpp ${WALKERHUNT_WEB_SOURCES})
target_compile_options(walkerhunt_page PRIVATE -Oz)
target_link_libraries(walkerhunt_page PRIVATE wh_options)
set_target_properties(walkerhunt_page PROPERTIES OUTPUT_NAME walkerhunt SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${WALKERHUNT_PAGE_DIR})
target_link_options(walkerhunt_page PRIVATE
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_REMOVE=@${PROJECT_BINARY_DIR}/page_never_waits.txt
  -sALLOW_MEMORY_GROWTH=1 -sWASM_BIGINT -sTEXTDECODER=2
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sFILESYSTEM=0 -sMALLOC=emmalloc -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sINCOMING_MODULE_JS_API=[preRun,print,printErr,instantiateWasm]
  "SHELL:--pre-js ${WALKERHUNT_WEB_DIR}/share_link.js" "SHELL:--pre-js ${WALKERHUNT_WEB_DIR}/sharp_scaler.js"
  "SHELL:--pre-js ${WALKERHUNT_WEB_DIR}/kept_games.js" "SHELL:--pre-js ${WALKERHUNT_WEB_DIR}/tones.js"
  "SHELL:--pre-js ${WALKERHUNT_WEB_DIR}/keys_panel.js" "SHELL:--pre-js ${WALKERHUNT_WEB_DIR}/page.js")
walkerhunt_minify(walkerhunt_page)
# The names of the page's functions, by index, beside the page rather than in it (the served
# files are the page's own): what the web test reads to hold what the page links.
target_link_options(walkerhunt_page PRIVATE --emit-symbol-map)
add_custom_command(TARGET walkerhunt_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rename ${WALKERHUNT_PAGE_DIR}/walkerhunt.js.symbols
          ${PROJECT_BINARY_DIR}/page-symbols.txt
  VERBATIM)
set_property(TARGET walkerhunt_page APPEND PROPERTY LINK_DEPENDS ${PROJECT_BINARY_DIR}/page_never_waits.txt
             ${WALKERHUNT_WEB_DIR}/share_link.js ${WALKERHUNT_WEB_DIR}/sharp_scaler.js
             ${WALKERHUNT_WEB_DIR}/kept_games.js ${WALKERHUNT_WEB_DIR}/tones.js
             ${WALKERHUNT_WEB_DIR}/keys_panel.js ${WALKERHUNT_WEB_DIR}/page.js)
# The clips' maker, in a worker of its own beside the game (clip_worker.js): the game's rules,
# the headless replay and the page's GIF encoder, with no front end and no main.
add_executable(walkerhunt_clip_worker ${PROJECT_SOURCE_DIR}/src/app/clip_worker_main.cpp)
target_link_libraries(walkerhunt_clip_worker PRIVATE wh_frontends)
set_target_properties(walkerhunt_clip_worker PROPERTIES OUTPUT_NAME walkerhunt-clip SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${WALKERHUNT_PAGE_DIR})
target_link_options(walkerhunt_clip_worker PRIVATE
  -fexceptions --no-entry -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=[_walkerhunt_clip,_walkerhunt_clip_bytes,_walkerhunt_clip_from,_walkerhunt_clip_to,_walkerhunt_clip_problem,_malloc,_free]
  -sEXPORTED_RUNTIME_METHODS=[lengthBytesUTF8,stringToUTF8,UTF8ToString])
walkerhunt_minify(walkerhunt_clip_worker)
add_dependencies(walkerhunt_page walkerhunt_clip_worker)

# The page's own files beside the program, copied whenever they change: the page, its web
# app manifest and the clips' worker.
set(WALKERHUNT_PAGE_FILES index.html walkerhunt.webmanifest clip_worker.js)
set(page_files)
foreach(name ${WALKERHUNT_PAGE_FILES})
  add_custom_command(OUTPUT ${WALKERHUNT_PAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${WALKERHUNT_WEB_DIR}/${name} ${WALKERHUNT_PAGE_DIR}/${name}
    DEPENDS ${WALKERHUNT_WEB_DIR}/${name} VERBATIM)
  list(APPEND page_files ${WALKERHUNT_PAGE_DIR}/${name})
endforeach()

# The app's icons, drawn from the walker's own model as the desktop's are: by the icon tool,
# built for this machine in a build of its own beside the page's.
# Under make the build's own make builds it, sharing its parallel jobs (a make of its own
# would warn that the jobserver is unavailable and build one job at a time).
include(ExternalProject)
if(CMAKE_GENERATOR MATCHES "Make")
  set(host_icon_build $(MAKE) walkerhunt_icon)
else()
  set(host_icon_build ${CMAKE_COMMAND} --build <BINARY_DIR> --target walkerhunt_icon)
endif()
ExternalProject_Add(walkerhunt_host_icon
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PROJECT_BINARY_DIR}/host
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DWALKERHUNT_WINDOW=OFF -DWALKERHUNT_TERMINAL=OFF
             -DWALKERHUNT_BENCH=OFF -DWALKERHUNT_TESTS=OFF
  BUILD_COMMAND ${host_icon_build}
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${PROJECT_BINARY_DIR}/host/tools/icon/walkerhunt_icon)
set(icon_arguments)
foreach(size 64 192 512)
  list(APPEND icon_arguments ${size} ${WALKERHUNT_PAGE_DIR}/icons/walkerhunt-${size}.png)
  list(APPEND page_files ${WALKERHUNT_PAGE_DIR}/icons/walkerhunt-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${WALKERHUNT_PAGE_DIR}/icons/walkerhunt-64.png ${WALKERHUNT_PAGE_DIR}/icons/walkerhunt-192.png
         ${WALKERHUNT_PAGE_DIR}/icons/walkerhunt-512.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WALKERHUNT_PAGE_DIR}/icons
  COMMAND ${PROJECT_BINARY_DIR}/host/tools/icon/walkerhunt_icon ${icon_arguments}
  DEPENDS walkerhunt_host_icon
  COMMENT "Drawing the page's icons"
  VERBATIM)
add_custom_target(walkerhunt_page_files DEPENDS ${page_files})
add_dependencies(walkerhunt_page walkerhunt_page_files)

# The service worker that keeps it all for playing offline, last: named by a hash of the
# build's files (stamp_service_worker.cmake). walkerhunt_web is the whole page.
set(page_built ${WALKERHUNT_PAGE_DIR}/walkerhunt.js ${WALKERHUNT_PAGE_DIR}/walkerhunt.wasm
               ${WALKERHUNT_PAGE_DIR}/walkerhunt-clip.js ${WALKERHUNT_PAGE_DIR}/walkerhunt-clip.wasm ${page_files})
add_custom_command(OUTPUT ${WALKERHUNT_PAGE_DIR}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${WALKERHUNT_WEB_DIR}/service-worker.js -DPAGE=${WALKERHUNT_PAGE_DIR}
          -P ${WALKERHUNT_WEB_DIR}/stamp_service_worker.cmake
  DEPENDS walkerhunt_page ${page_built} ${WALKERHUNT_WEB_DIR}/service-worker.js
          ${WALKERHUNT_WEB_DIR}/stamp_service_worker.cmake
  VERBATIM)
add_custom_target(walkerhunt_web ALL DEPENDS ${WALKERHUNT_PAGE_DIR}/service-worker.js)
