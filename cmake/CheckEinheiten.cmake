cmake_minimum_required(VERSION 3.22)
# Fails when a source file outside model/Einheiten.h writes down a unit factor or µ0 again
# (0.0254, 25.4, 4e-7): each is defined once there, so two places cannot drift apart. The exact
# arithmetic of the displayed values and the script keeps its own constants in
# model/Arithmetik.h on purpose. Comments may name the figures. Run by ctest as
#   cmake -DROOT=<source dir> -P CheckEinheiten.cmake
set(ordner model pfad elektrik frequenz entwurf export cli ui packaging)
set(ausgenommen model/Einheiten.h model/Arithmetik.h)

set(funde "")
foreach(o IN LISTS ordner)
    file(GLOB_RECURSE quellen "${ROOT}/${o}/*.h" "${ROOT}/${o}/*.cpp")
    foreach(quelle IN LISTS quellen)
        file(RELATIVE_PATH name "${ROOT}" "${quelle}")
        if(name IN_LIST ausgenommen)
            continue()
        endif()
        file(STRINGS "${quelle}" zeilen REGEX "(^|[^0-9.])(0\\.0254|25\\.4|4e-7)([^0-9]|$)")
        foreach(zeile IN LISTS zeilen)
            string(REGEX REPLACE "//.*" "" code "${zeile}")
            if(code MATCHES "(^|[^0-9.])(0\\.0254|25\\.4|4e-7)([^0-9]|$)")
                string(STRIP "${zeile}" zeile)
                list(APPEND funde "${name}: ${zeile}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(funde)
    list(JOIN funde "\n  " text)
    message(FATAL_ERROR "Unit factors or µ0 written outside model/Einheiten.h:\n  ${text}")
endif()
message(STATUS "Every unit factor and µ0 comes from model/Einheiten.h.")
