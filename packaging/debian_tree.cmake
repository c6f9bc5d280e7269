# Run by CPack on the staged package tree before it is packed: adds the package's copyright and
# changelog, compresses the manual pages, and opens every directory to all, as Debian packages
# have them.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${usr}/bin)
  message(FATAL_ERROR "The staged package has no ${usr}/bin")
endif()
find_program(SUMWRIGHT_GZIP gzip REQUIRED)

# -9 as Debian's tools compress, -n so that the same file gives the same bytes at any time.
function(sumwright_gzip source target)
  execute_process(COMMAND ${SUMWRIGHT_GZIP} -9 -n -c ${source}
    OUTPUT_FILE ${target} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${source}: ${status}")
  endif()
  file(CHMOD ${target} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_SUMWRIGHT_COPYRIGHT} ${doc}/copyright)
file(CHMOD ${doc}/copyright PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
sumwright_gzip(${CPACK_SUMWRIGHT_CHANGELOG} ${doc}/changelog.gz)

file(GLOB pages ${usr}/share/man/man[1-9]/*.[1-9])
foreach(page IN LISTS pages)
  sumwright_gzip(${page} ${page}.gz)
  file(REMOVE ${page})
endforeach()

# The staging install makes directories with the packager's umask, which may be stricter.
file(GLOB_RECURSE directories LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(directory IN LISTS directories)
  if(IS_DIRECTORY ${directory})
    file(CHMOD ${directory} PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
