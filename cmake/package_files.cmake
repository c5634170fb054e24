# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the files staged for the Debian package, before it
# packs them: adds what Debian asks of every package and an upstream install has no use for,
# the copyright file and the change log made from NEWS, compresses the manual pages and takes
# the compilers' notes (.comment) out of the program, as Debian's own strip does.
set(stage "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${stage}/share/doc/${CPACK_PACKAGE_NAME}")
if(NOT IS_DIRECTORY "${stage}/bin")
  message(FATAL_ERROR "package_files: the staged files are not in ${stage}")
endif()

file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_ONDREL_SOURCE_DIR}/packaging/copyright" "${doc}/copyright")
# A native package's change log is changelog.gz.
execute_process(
  COMMAND "${CPACK_ONDREL_SOURCE_DIR}/scripts/news-to-changelog.sh"
          "${CPACK_ONDREL_SOURCE_DIR}/NEWS" "${CPACK_PACKAGE_NAME}" "${CPACK_PACKAGE_VERSION}"
          "${CPACK_PACKAGE_CONTACT}"
  OUTPUT_FILE "${doc}/changelog"
  COMMAND_ERROR_IS_FATAL ANY)

file(GLOB manual_pages "${stage}/share/man/man*/*.[1-9]")
# -n: no name or time stamp in the archive, so that the same page gives the same package.
execute_process(COMMAND gzip -9nf "${doc}/changelog" ${manual_pages} COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND "${CPACK_ONDREL_STRIP}" --remove-section=.comment "${stage}/bin/ondrel"
                COMMAND_ERROR_IS_FATAL ANY)
