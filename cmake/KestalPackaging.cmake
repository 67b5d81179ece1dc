# The Debian package, made by `cpack -G DEB` in a build tree from what `cmake --install` puts in
# place. Its run-time dependencies are computed from the installed binary (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestal-notepad)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kestal Notepad developers")
set(CPACK_PACKAGE_CONTACT "Kestal Notepad developers <kestal-notepad@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small multiple-document plain-text editor")
set(CPACK_PACKAGE_DESCRIPTION
  "Kestal Notepad edits plain 8-bit text files, batch files, INI files and HTML
pages in document windows inside one main window. It keeps every byte of a file
and saves line breaks as CR LF. It opens the classic system configuration files
through the Wine drive map, makes new HTML pages from a skeleton, searches line
by line and can hide a text under a short password (a scrambling, not
encryption).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are found at run time, not linked, so no tool can compute them: the sans font that
# stands in for the Windows fonts, and the one with the pictures that make control bytes visible;
# likewise the toolkit's own translations, which its dialogs use in the Swedish, Spanish and
# Russian interface.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-freefont-ttf, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
