# Runs the layering check on FIXTURE and passes only where the check fails and names each
# include listed in FAULTS (file: #include "header", separated by "|").
# Run as: cmake -DCHECKER=<check_layers.cmake> -DFIXTURE=<tree> -DFAULTS=<...> -P expect_faults.cmake
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${FIXTURE} -P "${CHECKER}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "${out}")
if(result EQUAL 0)
    message(FATAL_ERROR "The check passed a tree with wrong includes.")
endif()
string(REPLACE "|" ";" faults "${FAULTS}")
foreach(fault IN LISTS faults)
    string(FIND "${out}" "${fault}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The check did not name: ${fault}")
    endif()
endforeach()
