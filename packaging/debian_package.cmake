# The Debian package: fplogo_<version>_amd64.deb, the package's files under
# /usr and /etc, its dependencies worked out by dpkg-shlibdeps from the
# programs it carries.

# The newest changelog entry names the version the package is built as.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^fplogo \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${changelog_head}', but the project is "
                      "version ${PROJECT_VERSION}: add a changelog entry for it")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fplogo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_CONTACT "fplogo developers <dev@fplogo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "program a logo into a cash-register printer over RS-232")
set(CPACK_PACKAGE_DESCRIPTION
"fplogo programs a monochrome logo of up to 432 x 96 dots into a
cash-register printer with fiscal memory over an RS-232 line, one row
per command, and switches the printing of that logo on receipts on or
off. Its window (Russian interface) says plainly what the printer
answered to every command.

fplogo-printer emulates such a printer on a pseudo-terminal, so that the
tool, and a logo, can be tried without hardware.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Russian texts for its own dialogs (the file dialog's «Папка», «КБ»):
# without them they speak English in a Russian window, so they are a
# dependency, as the Windows folder carries them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# The shipped defaults are a conffile: an administrator's change survives
# upgrades.
if(TARGET fplogo)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/conffiles "${FPLOGO_DEFAULTS_DIR}/fplogo-defaults.conf\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/conffiles)
endif()

include(CPack)
