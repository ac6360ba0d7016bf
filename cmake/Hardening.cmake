# Hardening of the Windows build, and the shipped form of the two programs.
#
# Every target of the Windows build (programs and tests alike, so that the tests run the
# code as it ships) is compiled with the stack protector and the checked string and
# memory functions. MinGW-w64 keeps both in its ssp library, linked statically like the
# rest of the run-time, so no libssp DLL is imported.
#
#   plim_ship_program(target rc)
#
# The program as it ships: it links the first constructor that every program of ours runs
# (ui_process_start), and its resource script rc is built again when the shared manifest
# changes. The image says it registers no exception handler of its own
# (GCC unwinds C++ exceptions by DWARF tables, and no code of ours builds an SEH frame),
# so that Windows never dispatches to a handler address inside it; its symbols are
# stripped, with the unstripped image kept beside it as <name>.unstripped.exe for
# debugging. scripts/check-exe reads both programs.

add_compile_options(-fstack-protector-strong)
add_compile_definitions(_FORTIFY_SOURCE=2)
add_link_options(-fstack-protector-strong)
link_libraries(ssp)

function(plim_ship_program target rc)
  # The first constructor (DLL search, stack guard) and the manifest the resources embed.
  target_link_libraries(${target} PRIVATE ui_process_start)
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/res/program.manifest)
  target_link_options(${target} PRIVATE -Wl,--no-seh)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}>
      $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.unstripped.exe
    COMMAND ${CMAKE_STRIP} --strip-all $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
