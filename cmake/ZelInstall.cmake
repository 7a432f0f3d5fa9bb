# cmake --install <build> --prefix DIR: the programs in DIR/lib/zelmar with
# the folders they look for beside themselves ("Lang/" with the translator
# files, "Examples/"), as in the build's bin/; DIR/bin/zelmar and
# DIR/bin/zelmar-desktop link to them (the program finds its folders from
# its own resolved path, so the links work from anywhere). The style sheets
# and pictures are compiled into the programs. The desktop entry, the .qv3
# document type and the icons go where freedesktop desktops look
# for them under DIR/share, the licences of the icon themes under
# DIR/share/doc/zelmar.
include(GNUInstallDirs)
set(ZEL_INSTALL_APPDIR lib/zelmar)

install(TARGETS zelmar zelmar-desktop zelmar-example zelmar-exchange
  RUNTIME DESTINATION ${ZEL_INSTALL_APPDIR})
install(DIRECTORY ${ZEL_RESOURCE_DIR}/Lang ${ZEL_RESOURCE_DIR}/Examples
  DESTINATION ${ZEL_INSTALL_APPDIR})
foreach(_program zelmar zelmar-desktop)
  install(CODE "
    set(_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${_dir}\")
    file(REMOVE \"\${_dir}/${_program}\")
    message(STATUS \"Installing: \${_dir}/${_program} -> ../${ZEL_INSTALL_APPDIR}/${_program}\")
    file(CREATE_LINK \"../${ZEL_INSTALL_APPDIR}/${_program}\" \"\${_dir}/${_program}\" SYMBOLIC)")
endforeach()

# The desktop entry names the installed program by its full path, which is
# known only when the install runs (cmake --install --prefix): it is
# written then (cmake/ZelDesktopEntry.cmake).
install(CODE "
  set(ZEL_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/resources/desktop/zelmar.desktop.in\")
  set(ZEL_DESKTOP_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(ZEL_DESKTOP_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/ZelDesktopEntry.cmake\")")
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/zelmar-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME zelmar.xml)
# The program's icon and the document type's icon (the same picture) in
# the hicolor theme, every size drawn plus the scalable original.
foreach(_size 16 24 32 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/zelico_${_size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME zelmar.png)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/zelico_${_size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/mimetypes RENAME application-x-zelmar.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/zelico.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME zelmar.svg)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/zelico.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes RENAME application-x-zelmar.svg)
# The licences of the icon themes whose pictures are compiled into the
# programs, as the themes give them (resources/icons/ORIGIN.md).
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/COPYING.adwaita ${CMAKE_SOURCE_DIR}/resources/icons/COPYING.tango
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zelmar/icons)
