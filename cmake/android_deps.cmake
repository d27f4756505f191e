# The libraries of the phone build, made from their source releases (android/fetch-sources.sh
# puts them in android/deps) under the target names the desktop's packages give them, so the
# rest of the build is the same on both. SDL2 is the shared library SDL's activity loads first;
# everything else is linked into the game's own library.
set(TN_ANDROID_DEPS "${CMAKE_SOURCE_DIR}/android/deps" CACHE PATH "The fetched sources")
if(NOT EXISTS "${TN_ANDROID_DEPS}/SDL/CMakeLists.txt")
  message(FATAL_ERROR "No sources in ${TN_ANDROID_DEPS}: run android/fetch-sources.sh first")
endif()

function(tn_option name value)
  set(${name} ${value} CACHE INTERNAL "" FORCE)
endfunction()

# The libraries build with their own warnings, not the game's.
get_directory_property(tn_warnings COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")

set(BUILD_SHARED_LIBS OFF)
foreach(o SDL_SHARED)
  tn_option(${o} ON)
endforeach()
foreach(o SDL_STATIC SDL_TEST)
  tn_option(${o} OFF)
endforeach()
add_subdirectory(${TN_ANDROID_DEPS}/SDL deps/SDL EXCLUDE_FROM_ALL)
# The add-on libraries, static, look for a static SDL: the shared one serves.
add_library(SDL2::SDL2-static ALIAS SDL2)

# Pictures: PNG (stb) and SVG (built in), nothing else.
foreach(o SDL2IMAGE_VENDORED SDL2IMAGE_DEPS_SHARED SDL2IMAGE_SAMPLES SDL2IMAGE_INSTALL
          SDL2IMAGE_AVIF SDL2IMAGE_BMP SDL2IMAGE_GIF SDL2IMAGE_JPG SDL2IMAGE_JXL SDL2IMAGE_LBM
          SDL2IMAGE_PCX SDL2IMAGE_PNM SDL2IMAGE_QOI SDL2IMAGE_TGA SDL2IMAGE_TIF SDL2IMAGE_WEBP
          SDL2IMAGE_XCF SDL2IMAGE_XPM SDL2IMAGE_XV)
  tn_option(${o} OFF)
endforeach()
foreach(o SDL2IMAGE_BACKEND_STB SDL2IMAGE_PNG SDL2IMAGE_SVG)
  tn_option(${o} ON)
endforeach()
add_subdirectory(${TN_ANDROID_DEPS}/SDL_image deps/SDL_image EXCLUDE_FROM_ALL)
add_library(SDL2_image::SDL2_image ALIAS SDL2_image)

# Text: FreeType and HarfBuzz from SDL_ttf's own copies, as the desktop's build shapes text.
foreach(o SDL2TTF_VENDORED SDL2TTF_HARFBUZZ)
  tn_option(${o} ON)
endforeach()
foreach(o SDL2TTF_SAMPLES SDL2TTF_INSTALL)
  tn_option(${o} OFF)
endforeach()
add_subdirectory(${TN_ANDROID_DEPS}/SDL_ttf deps/SDL_ttf EXCLUDE_FROM_ALL)
add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf)

foreach(o BOX2D_BUILD_UNIT_TESTS BOX2D_BUILD_TESTBED BOX2D_BUILD_DOCS)
  tn_option(${o} OFF)
endforeach()
add_subdirectory(${TN_ANDROID_DEPS}/box2d deps/box2d EXCLUDE_FROM_ALL)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

tn_option(BUILD_TESTING OFF)
add_subdirectory(${TN_ANDROID_DEPS}/libyaml deps/libyaml EXCLUDE_FROM_ALL)
add_library(PkgConfig::LIBYAML ALIAS yaml)

foreach(o EXPAT_BUILD_TOOLS EXPAT_BUILD_EXAMPLES EXPAT_BUILD_TESTS EXPAT_BUILD_DOCS
          EXPAT_BUILD_PKGCONFIG EXPAT_SHARED_LIBS)
  tn_option(${o} OFF)
endforeach()
add_subdirectory(${TN_ANDROID_DEPS}/libexpat/expat deps/expat EXCLUDE_FROM_ALL)
add_library(EXPAT::EXPAT ALIAS expat)

tn_option(JSON_BuildTests OFF)
add_subdirectory(${TN_ANDROID_DEPS}/json deps/json EXCLUDE_FROM_ALL)

set_directory_properties(PROPERTIES COMPILE_OPTIONS "${tn_warnings}")
