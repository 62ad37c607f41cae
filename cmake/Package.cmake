# The Debian package that scripts/package builds with CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glintweave)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Glintweave developers <glintweave@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design bead-weaving charts")
# The extended description only: the synopsis above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Glintweave designs charts for bead weaving: grids of beads in brick, peyote,
two-drop peyote or square stitch. Beads are painted, filled and drawn as lines,
rectangles and ellipses; rows, columns and single beads are added and removed;
charts are saved as pattern files or pictures, and a bitmap picture can be
turned into a new chart.
.
The package holds the glintweave program and glintweave-cli, which makes,
inspects, renders and converts charts without a display.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt only recommends its platform plugins; without them the window cannot open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The status bar is laid out for Times New Roman's metrics, which Liberation Serif shares.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
