# moc follows every #include of the file it reads, Qt's headers too, only to learn their macros:
# about two seconds for a test source that includes QtTest and the app's headers, twenty times
# what the file itself takes. Here moc is handed the macros of Qt's headers in one file made at
# configure time, and only the project's own include folders, so it reads the project's headers
# and none of Qt's. Its output is the same (the classes it writes for are in the file it reads).
# QUANDREL_FULL_MOC=ON goes back to moc as Qt ships it.
option(QUANDREL_FULL_MOC "Let moc read Qt's headers itself" OFF)

function(quandrel_lean_moc)
  if(QUANDREL_FULL_MOC OR NOT CMAKE_HOST_UNIX OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  if(NOT moc)
    get_target_property(moc Qt6::moc IMPORTED_LOCATION_RELEASE)
  endif()
  if(NOT moc)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/lean_moc)
  file(MAKE_DIRECTORY ${dir})
  # The macros every Qt header this project includes defines, with the project's own switches.
  set(includes "")
  foreach(module Core Gui Widgets Network Test)
    get_target_property(module_dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(d ${module_dirs})
      list(APPEND includes -I${d})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES includes)
  file(WRITE ${dir}/qt_macros_probe.cpp
    "#include <QtCore/qglobal.h>\n#include <QtCore/qobject.h>\n#include <QtGui/qtguiglobal.h>\n"
    "#include <QtWidgets/qtwidgetsglobal.h>\n#include <QtNetwork/qtnetworkglobal.h>\n#include <QtTest/qttestglobal.h>\n")
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fPIC -dM -E -DQT_NO_KEYWORDS -DQT_USE_QSTRINGBUILDER ${includes}
            ${dir}/qt_macros_probe.cpp
    OUTPUT_FILE ${dir}/qt_macros.h.new RESULT_VARIABLE probed ERROR_QUIET)
  if(NOT probed EQUAL 0)
    message(STATUS "moc reads Qt's headers itself: their macros could not be listed")
    return()
  endif()
  # Every moc output depends on this file: rewritten with the same macros on each configure, it
  # made every target's moc run, compile and link again.
  file(COPY_FILE ${dir}/qt_macros.h.new ${dir}/qt_macros.h ONLY_IF_DIFFERENT)
  set(QUANDREL_MOC ${moc})
  set(QUANDREL_MOC_MACROS ${dir}/qt_macros.h)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/lean_moc.sh.in ${dir}/moc
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE @ONLY)
  # Every target of the project that runs moc.
  set(pending ${PROJECT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending at)
    get_property(subdirs DIRECTORY ${at} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirs})
    get_property(targets DIRECTORY ${at} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(automoc ${t} AUTOMOC)
      if(automoc)
        set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${dir}/moc)
      endif()
    endforeach()
  endwhile()
endfunction()
