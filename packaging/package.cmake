# The Debian package, made by CPack from the install rules: `cpack` in the build folder writes
# mojifuru_<version>_<arch>.deb there, without compiling the game again.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mojifuru)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Mojifuru developers <maintainers@mojifuru.example>")
set(CPACK_PACKAGE_VENDOR "The Mojifuru developers")
set(CPACK_PACKAGE_HOMEPAGE_URL https://mojifuru.example/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block quiz on Japanese four-character idioms")
# Lines of the long description, each under 80 columns as Debian asks.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The four characters of a Japanese idiom (yojijukugo) fall as coloured balls"
  "into a pit four columns wide; steer them so that each row spells its idiom."
  "A correct row vanishes and scores, and a chain of correct rows sweeps away"
  "the rows below."
  "."
  "Three timed rounds, a beginner level that shows the meanings and an advanced"
  "level that hides them, 170 built-in idioms and the player's own.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Libraries the executable links, found by dpkg-shlibdeps; the rest are opened at run time:
# SDL2_mixer with dlopen, the fonts the window names, Qt's Japanese button texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-mixer-2.0-0, fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)  # opens the text files from the menu
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
