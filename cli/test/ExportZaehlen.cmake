# Runs `ramivo-cli export` on the default tree and counts the entries of the
# four lists in the text: wood points, wood triangles, leaf points, leaf
# triangles. Called with -DCLI=... -DAUSGABE=...
file(REMOVE ${AUSGABE})
execute_process(COMMAND ${CLI} export ${AUSGABE} RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "ramivo-cli export failed: ${ergebnis}")
endif()

# Brackets would group list elements: swap them for angle brackets first.
file(READ ${AUSGABE} text)
string(REPLACE "[" "<" text "${text}")
string(REPLACE "]" ">" text "${text}")
# (The line ends, CR LF, are checked by the export's unit tests.)
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" zeilen "${text}")
set(liste "")
set(anzahl 0)
set(gezaehlt "")
foreach(zeile IN LISTS zeilen)
  if(liste STREQUAL "")
    if("${zeile}" STREQUAL "point <")
      set(liste punkte)
      set(anzahl 0)
    elseif("${zeile}" STREQUAL "coordIndex <")
      set(liste dreiecke)
      set(anzahl 0)
    endif()
  elseif(("${liste}" STREQUAL "punkte" AND "${zeile}" STREQUAL ">}") OR
         ("${liste}" STREQUAL "dreiecke" AND "${zeile}" STREQUAL ">"))
    list(APPEND gezaehlt "${liste}=${anzahl}")
    set(liste "")
  else()
    math(EXPR anzahl "${anzahl} + 1")
  endif()
endforeach()

# Each point list appears twice: positions, then the texture coordinates.
set(erwartet "punkte=3616;dreiecke=5424;punkte=3616;punkte=448;dreiecke=320;punkte=448")
if(NOT gezaehlt STREQUAL erwartet)
  message(FATAL_ERROR "lists: ${gezaehlt}, expected ${erwartet}")
endif()
file(REMOVE ${AUSGABE})
