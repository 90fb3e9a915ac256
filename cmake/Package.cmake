# What find_package and pkg-config read. Both work from wherever the installed tree is moved to.

include(CMakePackageConfigHelpers)

set(package_directory ${CMAKE_INSTALL_LIBDIR}/cmake/vq_ir)
configure_file(cmake/vq_irConfig.cmake.in vq_irConfig.cmake @ONLY)
write_basic_package_version_file(vq_irConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT vq_ir NAMESPACE vq:: FILE vq_irTargets.cmake DESTINATION ${package_directory})
install(FILES ${PROJECT_BINARY_DIR}/vq_irConfig.cmake ${PROJECT_BINARY_DIR}/vq_irConfigVersion.cmake
    DESTINATION ${package_directory})

file(RELATIVE_PATH pkgconfig_to_headers
    ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/vq_ir.pc.in vq_ir.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vq_ir.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
