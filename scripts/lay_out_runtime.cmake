# Copies the run-time files (language files, pictures, ini defaults, help) from
# resources/ into the program folder. Form definitions stay in the sources.
file(GLOB langs "${SRC}/Language_*.ini")
foreach(f ${langs})
  file(COPY ${f} DESTINATION ${DST})
endforeach()
foreach(sub pictures ini Help)
  if(EXISTS "${SRC}/${sub}")
    file(COPY "${SRC}/${sub}" DESTINATION ${DST})
  endif()
endforeach()
file(MAKE_DIRECTORY "${DST}/ini")
