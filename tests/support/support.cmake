file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h)
find_package(ZLIB REQUIRED)
# Two support libraries: the core one links the layers up to services and state, so the tests of
# those layers compile and link without the views (the sanitizer build of CI builds only them);
# test_support adds the rest of the app. Both reuse one precompiled header.
add_library(test_support_core STATIC ${SUPPORT_SOURCES})
target_include_directories(test_support_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support ${CMAKE_SOURCE_DIR}/tests)
# The app's layers, linked in whole: the app library itself exports its entry point only.
target_link_libraries(test_support_core PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,quandrel_services>"
  Qt6::Test Qt6::HttpServer Qt6::WebSockets QCoro6::Core QCoro6::Network
  # Tests make their keys and signatures with libcrypto itself; the galleries deflate with zlib.
  OpenSSL::Crypto ZLIB::ZLIB)
# The tests read their data from the bundle's assets and its start caches.
add_dependencies(test_support_core bundle_assets bundle_start_caches)
target_compile_definitions(test_support_core PUBLIC
  QUANDREL_TEST_DATA_DIR="${BUNDLE_DATA_DIR}"
  QUANDREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  QUANDREL_BUNDLE_DIR="${BUNDLE_DIR}")
target_precompile_headers(test_support_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support/test_pch.h)
# In the tests' build the test side (support, suites, benches) compiles unoptimised whatever the
# layers are given: its compile takes a tenth less. Public, so every program that reuses the
# precompiled header is compiled with the flags it was made with.
target_compile_options(test_support_core PUBLIC $<$<CONFIG:Check>:-O0>)
# The test main stays its own object, so programs that bring their own main can link the library.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/support/test_main.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

add_library(test_support INTERFACE)
target_link_libraries(test_support INTERFACE test_support_core "$<LINK_LIBRARY:WHOLE_ARCHIVE,quandrel_root>")
