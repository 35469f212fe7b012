# Runs one fuzz target for SEKUNDEN seconds on the seeds in KORPUS (read
# only: what it adds goes to LAUF/korpus). A crash, a leak, a time-out or a
# failed check fails the run and names the file that reproduces it. The
# random seed is fixed, so that a run on another machine tries the same
# inputs in the same order (as far as its speed takes it); tools/fuzzen.sh
# is the one that explores.
# FREMD names a library we only call (Debian's assimp): a crash or time-out
# whose innermost frame lies inside it (below the allocator, for an
# allocation too large) is the library's own fault, which the
# program keeps out of its process (the leaf reader); it is reported with its
# file but does not fail the run. Everything else does.
#   cmake -DZIEL=target -DKORPUS=seeds -DLAUF=dir -DSEKUNDEN=20 -DOPTIONEN="..." [-DFREMD=libname] -P FuzzKurzlauf.cmake
# The line of frame N of the first stack in BERICHT (empty without one).
function(rahmen_zeile bericht n ziel)
  set(zeile "")
  string(FIND "${bericht}" "    #${n} " stelle)
  if(stelle GREATER -1)
    string(SUBSTRING "${bericht}" ${stelle} 300 zeile)
    string(FIND "${zeile}" "\n" zeilenende)
    if(zeilenende GREATER -1)
      string(SUBSTRING "${zeile}" 0 ${zeilenende} zeile)
    endif()
  endif()
  set(${ziel} "${zeile}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${LAUF})
file(MAKE_DIRECTORY ${LAUF}/korpus ${LAUF}/funde)
separate_arguments(optionen UNIX_COMMAND "${OPTIONEN}")
set(saat)
if(IS_DIRECTORY ${KORPUS})
  set(saat ${KORPUS})
else()
  message(WARNING "${KORPUS} does not exist: the run starts without seeds")
endif()
execute_process(COMMAND ${ZIEL} ${optionen} -seed=1 -max_total_time=${SEKUNDEN} -print_final_stats=1
    -artifact_prefix=${LAUF}/funde/ ${LAUF}/korpus ${saat}
  RESULT_VARIABLE ausgang OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe
  ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
# libFuzzer also keeps inputs that merely took long (slow-unit-*): no finding.
file(GLOB funde ${LAUF}/funde/crash-* ${LAUF}/funde/leak-* ${LAUF}/funde/timeout-* ${LAUF}/funde/oom-*)
if(FREMD AND funde AND NOT ausgang EQUAL 0)
  string(FIND "${ausgabe}" "ERROR:" fehlerstelle)
  if(fehlerstelle GREATER -1)
    string(SUBSTRING "${ausgabe}" ${fehlerstelle} -1 bericht)
    rahmen_zeile("${bericht}" 0 innerster)
    if(innerster)
      # An allocation too large for the sanitizer stops in its operator new
      # or malloc: the one asking is the frame below.
      if(innerster MATCHES " in (operator new|operator new\\[\\]|malloc|calloc|realloc)[ (]")
        rahmen_zeile("${bericht}" 1 darunter)
        if(darunter)
          set(innerster "${darunter}")
        endif()
      endif()
      if(innerster MATCHES "${FREMD}")
        list(JOIN funde "\n  " liste)
        message(WARNING "A fault inside ${FREMD} itself, not in this program's code (the program reads "
          "such files in its leaf reader process, where it becomes a message):\n  ${innerster}\n"
          "Kept as\n  ${liste}")
        return()
      endif()
    endif()
  endif()
endif()
if(NOT ausgang EQUAL 0 OR funde)
  list(JOIN funde "\n  " liste)
  message(FATAL_ERROR "The fuzz target failed (exit ${ausgang}). Reproduce with\n  ${ZIEL} FILE\n"
    "for the file(s)\n  ${liste}")
endif()
