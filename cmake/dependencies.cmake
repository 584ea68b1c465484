# Everything comes from the system; packages.txt names the Debian packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(box2d REQUIRED)
# The server's HTTP, and its TLS.
find_package(Boost 1.74 REQUIRED)
find_package(OpenSSL REQUIRED)

foreach(module IN ITEMS sdl2 glesv2 openal sndfile freetype2 harfbuzz icu-uc icu-i18n libzip libpng librsvg-2.0
                        libcurl sqlite3 libsodium)
  pkg_check_modules(${module} REQUIRED QUIET IMPORTED_TARGET ${module})
endforeach()

# The tests' HTTP client.
if(TARVELON_TESTS OR TARVELON_FUZZ)
  pkg_check_modules(cpp-httplib REQUIRED QUIET IMPORTED_TARGET cpp-httplib)
endif()
