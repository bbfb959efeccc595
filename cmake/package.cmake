# The Debian package: vantorel_<version>_<arch>.deb, made by scripts/package with cpack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantorel)
set(CPACK_PACKAGE_VENDOR "The Vantorel developers")
set(CPACK_PACKAGE_CONTACT "The Vantorel developers <developers@vantorel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch file renamer for the desktop")
# The long description under the summary, one paragraph; CPack indents it for the control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vantorel renames a whole list of files at once. The list comes from a folder
and a mark that the file names contain, or from files and folders dropped on
its window. Nine modes add a prefix or a suffix, replace a text, keep the part
of a name before or after a keyword, or insert a text at a position. A rename
never replaces an existing file, and every attempt is recorded in a log.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://vantorel.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the shared libraries do not tell: the window needs a platform plugin, the layout its two
# fonts, the folder dialog Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-wqy-microhei, fonts-arphic-uming, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
