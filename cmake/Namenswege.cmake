cmake_policy(SET CMP0057 NEW)
# Fails when window or module code passes a path of the working directory to a call that walks the
# name (Qt's file classes, open, rename, lstat, access, mkdtemp ...): the working directory is held by
# one handle, and every name in it is reached through it, by the functions of platform/Ortsrechte
# (Vorhanden, Dateistand, Oeffnen, DateiOeffnen, VerzeichnisAnlegen) or, for a library that takes
# a name, by the path through the handle (Griffpfad, Durchgriff).
# cmake -DQUELLEN=<source dir> -DSCHICHTEN=<layers> -P Namenswege.cmake
#
# A path of the working directory is what the program builds from its names for it on the same
# line: gArbeitsverzeichnis, the connection names of the databases, a variable `arbeitsverzeichnis`.
# Taking such a path apart (QFileInfo(...).fileName(), QDir(...).filePath(...)) walks nothing.
set(_aufruf "(QFile|QFileInfo|QDir|QSaveFile|QStorageInfo|QDirIterator|QFile::exists|QFileInfo::exists|QFile::remove|QFile::rename|QFile::copy|QFile::encodeName|QDir\\(\\)\\.mkpath|QDir\\(\\)\\.mkdir|QDir\\(\\)\\.remove|::open|::openat|::rename|::renameat|::renameat2|::lstat|::stat|::statx|::access|::unlink|::mkdir|::rmdir|::opendir|mkdtemp|mkstemp|std::rename|std::remove|std::fopen)\\(")
set(_name "(gArbeitsverzeichnis|gVerbindungOrdnerDB|gVerbindungAllgemeinDB|[aA]rbeitsverzeichnis[^a-zA-Z(])")
# What takes a path apart without asking the file system.
set(_zerlegen "(QFileInfo|QDir)\\(([^()]|\\([^()]*\\))*\\)\\.(fileName|absolutePath|filePath|absoluteFilePath|suffix|completeBaseName|baseName|path|dirName)\\(")
set(_fehler "")
foreach(_schicht IN LISTS SCHICHTEN)
  if(_schicht STREQUAL "platform")
    continue()
  endif()
  file(GLOB_RECURSE _dateien "${QUELLEN}/${_schicht}/*.cpp" "${QUELLEN}/${_schicht}/*.h")
  foreach(_datei IN LISTS _dateien)
    file(RELATIVE_PATH _rel "${QUELLEN}" "${_datei}")
    file(STRINGS "${_datei}" _zeilen REGEX "${_name}")
    foreach(_zeile IN LISTS _zeilen)
      string(STRIP "${_zeile}" _zeile)
      if(_zeile MATCHES "^//" OR _zeile MATCHES "Griffpfad\\(|Durchgriff\\(|Ortsrechte::Oeffnen\\(|Ortsrechte::DateiOeffnen\\(")
        continue()
      endif()
      string(REGEX REPLACE "${_zerlegen}" "(" _ohne "${_zeile}")
      if(_ohne MATCHES "${_aufruf}([^()]|\\([^()]*\\))*${_name}")
        string(APPEND _fehler "  ${_rel}: ${_zeile}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_fehler)
  message(FATAL_ERROR "Ein Name des Arbeitsverzeichnisses geht am gehaltenen Griff vorbei (Ortsrechte::Vorhanden, "
                      "Dateistand, Oeffnen oder ein Pfad durch den Griff, Ortsrechte::Durchgriff):\n${_fehler}")
endif()
message(STATUS "Namenswege: jeder Name des Arbeitsverzeichnisses geht durch den Griff")
