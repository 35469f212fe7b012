# ramivo-cli variants from each starting point (the default tree, a preset,
# a tree file on the command line): two runs write the same bytes, the
# default tree's first variant is pinned, and bad input ends with exit
# status 2, a message and no files.
set(o ${ORDNER}/cli_varianten)
file(REMOVE_RECURSE ${o})
file(MAKE_DIRECTORY ${o})

function(laufen ergebnis)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "ramivo-cli ${ARGN}: exit ${r}: ${fehler}")
  endif()
  set(${ergebnis} "${aus}" PARENT_SCOPE)
endfunction()

# Both folders hold the same files with the same bytes.
function(gleich a b anzahl)
  file(GLOB dateien RELATIVE ${a} ${a}/*)
  list(LENGTH dateien n)
  if(NOT n EQUAL anzahl)
    message(FATAL_ERROR "${a} holds ${n} files, not ${anzahl}: ${dateien}")
  endif()
  foreach(d ${dateien})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a}/${d} ${b}/${d} RESULT_VARIABLE r)
    if(NOT r EQUAL 0)
      message(FATAL_ERROR "${a}/${d} and ${b}/${d} differ")
    endif()
  endforeach()
endfunction()

# The default tree.
laufen(aus variants --count 3 --seed 42 ${o}/s1)
laufen(aus2 variants --count 3 --seed 42 ${o}/s2)
if(NOT aus STREQUAL "${o}/s1/tree_seed42_1.dryx\n${o}/s1/tree_seed42_2.dryx\n${o}/s1/tree_seed42_3.dryx\n")
  message(FATAL_ERROR "variants printed '${aus}'")
endif()
gleich(${o}/s1 ${o}/s2 3)
file(SHA256 ${o}/s1/tree_seed42_1.dryx summe)
if(NOT summe STREQUAL "570c448ee390c43fa84a7b4e8478328b503b6faa4b68068c931c6c88af42b964")
  message(FATAL_ERROR "the default tree's variant 1 of seed 42 changed: ${summe}")
endif()

# A preset, with changes; its pictures are copied beside the variants.
laufen(aus variants --preset birke --count 2 --seed 7 --jitter Laenge=10 --jitter Kippwinkel=30 ${o}/p1)
laufen(aus variants --preset birke --count 2 --seed 7 --jitter Kippwinkel=30 --jitter Laenge=10 ${o}/p2)
gleich(${o}/p1 ${o}/p2 4)
foreach(d birke_seed7_1.dryx birke_seed7_2.dryx birke_blatt.jpg birke_borke.jpg)
  if(NOT EXISTS ${o}/p1/${d})
    message(FATAL_ERROR "${o}/p1/${d} is missing")
  endif()
endforeach()

# A tree file on the command line, with --set; its variants regrow.
laufen(aus save ${o}/mein.dryx --set Laenge=800)
laufen(aus variants ${o}/mein.dryx --count 2 --seed 5 --jitter Radius=20 --set AnzahlZweige=3 ${o}/f1)
laufen(aus variants ${o}/mein.dryx --count 2 --seed 5 --jitter Radius=20 --set AnzahlZweige=3 ${o}/f2)
gleich(${o}/f1 ${o}/f2 2)
laufen(info info ${o}/f1/mein_seed5_2.dryx)
if(NOT info MATCHES "^branches=")
  message(FATAL_ERROR "a variant does not grow: ${info}")
endif()

# A parameter at 0 has no percentage to vary by: said, and the files are written.
execute_process(COMMAND ${CLI} variants --count 1 --seed 1 --jitter Biegung_x=10 ${o}/null
  RESULT_VARIABLE r ERROR_VARIABLE fehler)
if(NOT r EQUAL 0 OR NOT fehler MATCHES "Biegung_x is 0 in this tree" OR NOT EXISTS ${o}/null/tree_seed1_1.dryx)
  message(FATAL_ERROR "variants --jitter Biegung_x=10: exit ${r}, message '${fehler}'")
endif()

# Bad input: ARGUMENTS => expected message. @OUT@ is a folder that must
# not appear, @DATEI@ a plain file.
file(WRITE ${o}/datei "x")
set(faelle
  "--seed 1 @OUT@ => variants needs --count N"
  "--count 3 @OUT@ => variants needs --seed S"
  "--count 0 --seed 1 @OUT@ => --count 0: the number of variants must be from 1 to 1000"
  "--count 1001 --seed 1 @OUT@ => from 1 to 1000"
  "--count abc --seed 1 @OUT@ => --count abc: the number"
  "--count 2 --count 3 --seed 1 @OUT@ => --count is given twice"
  "--count 2 --seed -1 @OUT@ => --seed -1: the seed must be a whole number from 0 to 18446744073709551615"
  "--count 2 --seed 18446744073709551616 @OUT@ => the seed must be a whole number"
  "--count 2 --seed 1 --jitter Foo=10 @OUT@ => unknown parameter 'Foo'"
  "--count 2 --seed 1 --jitter Laenge=0 @OUT@ => percentage must be a whole number from 1 to 100"
  "--count 2 --seed 1 --jitter Laenge=150 @OUT@ => from 1 to 100"
  "--count 2 --seed 1 --jitter Laenge @OUT@ => --jitter Laenge: expected Name=percent"
  "--count 2 --seed 1 --jitter Kappen=5 @OUT@ => Kappen is a switch"
  "--count 2 --seed 1 --jitter Laenge=5 --jitter Laenge=6 @OUT@ => --jitter: Laenge is given twice"
  "--count 2 --seed 1 @DATEI@ => exists and is not a folder"
  "--count 2 --seed 1 @OUT@/tief => the folder it would go into does not exist"
  "--count 2 --seed 1 => usage: ramivo-cli"
  "--count 2 --seed => --seed needs a value"
  "--count 2 --seed 1 --set Laenge=0 @OUT@ => outside the limits of Laenge"
  "fehlt.dryx --count 2 --seed 1 @OUT@ => fehlt.dryx"
  "--preset eiche --count 2 --seed 1 @OUT@ => unknown preset 'eiche'")
foreach(fall IN LISTS faelle)
  string(FIND "${fall}" " => " mitte)
  string(SUBSTRING "${fall}" 0 ${mitte} argumente)
  math(EXPR rest "${mitte} + 4")
  string(SUBSTRING "${fall}" ${rest} -1 erwartet)
  string(REPLACE "@OUT@" "${o}/schlecht" argumente "${argumente}")
  string(REPLACE "@DATEI@" "${o}/datei" argumente "${argumente}")
  separate_arguments(argumente UNIX_COMMAND "${argumente}")
  file(REMOVE_RECURSE ${o}/schlecht)
  execute_process(COMMAND ${CLI} variants ${argumente} RESULT_VARIABLE r ERROR_VARIABLE fehler)
  string(FIND "${fehler}" "${erwartet}" stelle)
  if(NOT r EQUAL 2 OR stelle EQUAL -1 OR EXISTS ${o}/schlecht)
    message(FATAL_ERROR "variants ${argumente}: exit ${r}, message '${fehler}', expected '${erwartet}'")
  endif()
endforeach()
# The options belong to the variants command.
execute_process(COMMAND ${CLI} export --count 2 ${o}/x.glb RESULT_VARIABLE r ERROR_VARIABLE fehler)
if(NOT r EQUAL 2 OR NOT fehler MATCHES "unknown option '--count'")
  message(FATAL_ERROR "export --count: exit ${r}, message '${fehler}'")
endif()
file(REMOVE_RECURSE ${o})
