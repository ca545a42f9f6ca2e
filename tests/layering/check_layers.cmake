# Reads the includes of every source file under SOURCE_DIR and fails, naming the file and
# the include, where one points up the program's layers or from headless code into a gui/
# folder. Run as: cmake -DSOURCE_DIR=<src> -P check_layers.cmake
#
# The layers, lowest first; folders in one string form one layer and may include each other.
# Within a folder, the gui/ subfolder sits above the headless files. platform: the stand-in
# for the system's services and controls; util, model, solver: the headless program;
# frame: the main window as the windows see it (ports that app installs); then the windows'
# folders; app: the main window and the program's start.
cmake_minimum_required(VERSION 3.25)

set(layers
    "platform"
    "util"
    "model"
    "solver"
    "frame"
    "sheets tables charts presentation generators sseditor dialogs"
    "app")
# The one headless file that may include a gui/ header: the program's entry point.
set(gui_entry_files "app/main.cpp")

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "check_layers: SOURCE_DIR '${SOURCE_DIR}' is not a folder")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(rank 0)
foreach(layer IN LISTS layers)
    string(REPLACE " " ";" folders "${layer}")
    foreach(folder IN LISTS folders)
        set(rank_of_${folder} ${rank})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
set(faults "")
foreach(file IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${file}")
    if(NOT DEFINED rank_of_${folder})
        if(file MATCHES "/")
            list(APPEND faults "${file}: folder '${folder}' is in no layer")
        endif()
        continue()
    endif()
    set(file_rank ${rank_of_${folder}})
    set(file_gui FALSE)
    if(file MATCHES "/gui/")
        set(file_gui TRUE)
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" include "${line}")
        if(NOT include MATCHES "/")
            continue() # a file beside the includer
        endif()
        string(REGEX MATCH "^[^/]+" include_folder "${include}")
        if(NOT DEFINED rank_of_${include_folder})
            continue() # not one of the program's folders
        endif()
        if(rank_of_${include_folder} GREATER file_rank)
            list(APPEND faults "${file}: #include \"${include}\" points up from ${folder} to ${include_folder}")
        elseif(NOT file_gui AND include MATCHES "/gui/" AND NOT file IN_LIST gui_entry_files)
            list(APPEND faults "${file}: #include \"${include}\" points from headless code into a gui/ folder")
        endif()
    endforeach()
endforeach()

if(faults)
    foreach(fault IN LISTS faults)
        message(NOTICE "${fault}")
    endforeach()
    list(LENGTH faults count)
    string(REPLACE ";" " < " order "${layers}")
    message(FATAL_ERROR "${count} include(s) break the layering (lowest first: ${order}).")
endif()
list(LENGTH sources count)
message(STATUS "Layering holds in ${count} files.")
