# Build speed on a small machine, without changing what is built or tested:
#  - mold links, when it is installed: the programs link the same static
#    libraries, and the default linker spends most of its time there;
#  - one precompiled header per kind of target (headless library, window
#    library, core test, window test), compiled once and reused by every
#    target of that kind;
#  - the headless libraries, the windows and kumiai-cli compile as unity
#    builds (a file whose internal names clash with another's opts out with
#    SKIP_UNITY_BUILD_INCLUSION);
#  - line tables only for debug information (-g1): backtraces and sanitizer
#    reports keep files and lines, and the compiler and linker write a
#    fraction of the data; -DKUMIAI_FULL_DEBUG_INFO=ON gives full -g for a
#    debugger's view of variables;
#  - moc runs only for the targets that declare QObject classes (the
#    windows and the tests);
#  - the tests of one folder compile as one unity build into one program,
#    their own code at -O0 (tests/CMakeLists.txt);
#  - the sanitizer build compiles at -Og (CMakeLists.txt).

find_program(KUMIAI_MOLD mold)
if(KUMIAI_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

option(KUMIAI_FULL_DEBUG_INFO "Full debug information (-g) instead of line tables" OFF)
if(NOT KUMIAI_FULL_DEBUG_INFO)
  add_compile_options(-g1)
endif()

set(KUMIAI_PCH_CORE
  <QString> <QStringList> <QVariant> <QHash> <QList> <QMap> <QSet>
  <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QObject> <QTextStream>
  <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>
  <algorithm> <functional> <map> <memory> <optional> <vector>)
set(KUMIAI_PCH_WIDGETS
  <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox>
  <QCheckBox> <QTableWidget> <QHeaderView> <QBoxLayout> <QGridLayout>
  <QMessageBox> <QKeyEvent> <QPainter>)

set(KUMIAI_PCH_STUB ${CMAKE_BINARY_DIR}/kumiai_pch_stub.cpp)
file(CONFIGURE OUTPUT ${KUMIAI_PCH_STUB} CONTENT "// compiles the shared precompiled header\n")

# kumiai_pch_base(NAME LIBS... HEADERS...): a target that only compiles the
# precompiled header of the given headers, with the compile flags that the
# given libraries bring, for other targets to reuse.
function(kumiai_pch_base name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;HEADERS")
  add_library(${name} OBJECT ${KUMIAI_PCH_STUB})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

# kumiai_reuse_pch(TARGET BASE): TARGET compiles with BASE's header.
function(kumiai_reuse_pch target base)
  target_precompile_headers(${target} REUSE_FROM ${base})
endfunction()

# kumiai_unity(TARGET): TARGET compiled as a unity build, 16 source files to
# a batch (fewer cost more compiler time; a rebuild after touching one file
# still takes seconds). Names local to one file must then be unique within
# the target: a window's caption is <Window>Caption, a command's usage text
# <Command>Usage.
function(kumiai_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()
