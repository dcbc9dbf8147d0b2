# Import libraries that load their DLL at the first call of one of its functions instead of at
# the program's start: the file dialogs and the shell are not needed before the first paint.
# Each is made from its list of functions in delay-imports/; a function missing from a list
# still links, through the usual import library, and loads its DLL at the start again.
find_program(VELMORA_DLLTOOL NAMES ${TOOLCHAIN_PREFIX}-dlltool x86_64-w64-mingw32-dlltool REQUIRED)

function(velmora_delay_import name)
  set(def ${PROJECT_SOURCE_DIR}/cmake/delay-imports/${name}.def)
  set(dir ${CMAKE_BINARY_DIR}/delay-imports)
  set(lib ${dir}/lib${name}_delay.a)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
  if(NOT EXISTS ${lib} OR ${def} IS_NEWER_THAN ${lib})
    file(MAKE_DIRECTORY ${dir})
    execute_process(COMMAND ${VELMORA_DLLTOOL} --input-def ${def} --output-delaylib ${lib} --dllname ${name}.dll
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dlltool could not make ${lib}")
    endif()
  endif()
  add_library(velmora_delay_${name} STATIC IMPORTED GLOBAL)
  # The delay helper resolves a function at its first call.
  set_target_properties(velmora_delay_${name} PROPERTIES IMPORTED_LOCATION ${lib} INTERFACE_LINK_LIBRARIES delayimp)
endfunction()

velmora_delay_import(comdlg32)
velmora_delay_import(shell32)
velmora_delay_import(ole32)
