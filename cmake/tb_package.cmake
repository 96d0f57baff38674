# The Debian package of the kit: `cmake --build build --target package` writes
# build/tallybooks-upgrade_<version>_<arch>.deb with what `cmake --install` installs (the
# programs of TB_KIT_PROGRAMS and their manual pages), under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallybooks-upgrade)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "Seed 7a2090e4 maintainers <maintainers@users.noreply.c-seed-7a2090e4.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts Tallybooks books to the next releases' layouts")
# The long description, in lines short enough for a package manager's listing.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Tallybooks is a personal-accounting package for DOS. This kit rewrites the"
       "data files of its users' books once, for the next release: upgrade23 turns"
       "version-2 data of a fiscal year into version 3, upgrade34 turns version-3"
       "data into version 4 and logs what it did. tbgen writes sample installations"
       "to try them on, tbdump shows any data file, tbexport writes the books as"
       "CSV, JSON or a journal for ledger and hledger.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The libraries the programs link (the C++ runtime, ncurses) as dpkg-shlibdeps finds them in the
# built programs; without it, the same names, written out.
find_program(TB_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TB_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libncursesw6, libtinfo6")
endif()

include(CPack)
