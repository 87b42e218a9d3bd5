cmake_policy(SET CMP0057 NEW)
# Fails when a module of the program writes past the folder's write lock: it opens a write
# transaction of its own (`Transaktion`) instead of the guard `Schreibvorgang`, or calls the lock's
# functions by hand instead of holding an `Ordnersperre`.
# cmake -DQUELLEN=<source dir> -DSCHICHTEN=<layers> -P Schreibwege.cmake
#
# The few places that write without the folder's lock on purpose are named here with the reason:
# the general database (one for the whole working directory, written by the administrator's
# windows) and a new folder's copy that no other station can see before it takes its name. The data
# layer itself (connections, schema, upgrades at opening) is the guard's own floor.
set(_erlaubt
  "admin/Datenverarbeiter.cpp"               # the general database
  "admin/Ordnerverwaltung.cpp"               # the general database
  "masterdata/StammdatenNeuOrganisieren.cpp" # the new folder's copy and the general database
  "socialinsurance/Datenausgabe.cpp"         # the general database's outbox, shared by every folder
)
set(_fehler "")
foreach(_schicht IN LISTS SCHICHTEN)
  if(_schicht STREQUAL "data")
    continue()
  endif()
  file(GLOB _dateien "${QUELLEN}/${_schicht}/*.cpp" "${QUELLEN}/${_schicht}/*.h")
  foreach(_datei IN LISTS _dateien)
    file(RELATIVE_PATH _rel "${QUELLEN}" "${_datei}")
    if(_rel MATCHES "^Grundlagen/Ordnersperre\\.")
      continue()
    endif()
    file(STRINGS "${_datei}" _zeilen REGEX "Transaktion [A-Za-z_]+\\(|OrdnerSperren\\(|OrdnerFreigeben\\(")
    foreach(_zeile IN LISTS _zeilen)
      string(STRIP "${_zeile}" _zeile)
      if(_zeile MATCHES "^//")
        continue()
      endif()
      if(_zeile MATCHES "Transaktion [A-Za-z_]+\\(" AND _rel IN_LIST _erlaubt)
        continue()
      endif()
      string(APPEND _fehler "  ${_rel}: ${_zeile}\n")
    endforeach()
  endforeach()
endforeach()
if(_fehler)
  message(FATAL_ERROR "Schreibwege an der Ordnersperre vorbei (Schreibvorgang oder Ordnersperre verwenden):\n${_fehler}")
endif()
message(STATUS "Schreibwege: jeder Schreiber nimmt die Ordnersperre")
