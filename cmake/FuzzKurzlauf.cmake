# Runs one fuzz target for SEKUNDEN seconds on the seeds in KORPUS (read
# only: what it adds goes to LAUF/korpus). A crash, a leak, a time-out or a
# failed check fails the run and names the file that reproduces it. The
# random seed is fixed, so that a run on another machine tries the same
# inputs in the same order (as far as its speed takes it); tools/fuzzen.sh
# is the one that explores.
#   cmake -DZIEL=target -DKORPUS=seeds -DLAUF=dir -DSEKUNDEN=20 -DOPTIONEN="..." -P FuzzKurzlauf.cmake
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
  RESULT_VARIABLE ausgang)
# libFuzzer also keeps inputs that merely took long (slow-unit-*): no finding.
file(GLOB funde ${LAUF}/funde/crash-* ${LAUF}/funde/leak-* ${LAUF}/funde/timeout-* ${LAUF}/funde/oom-*)
if(NOT ausgang EQUAL 0 OR funde)
  list(JOIN funde "\n  " liste)
  message(FATAL_ERROR "The fuzz target failed (exit ${ausgang}). Reproduce with\n  ${ZIEL} FILE\n"
    "for the file(s)\n  ${liste}")
endif()
