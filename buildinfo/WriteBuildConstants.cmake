# Writes the build constants for the time of these sources (packaging/SourceDateEpoch.cmake),
# at every build, so that a new commit gives a new date without configuring again. The file
# is rewritten only when its text changes, so an unchanged date compiles nothing.
#
#   cmake -D SOURCE_DIR=... -D TEMPLATE=... -D OUTPUT=... -D PROCESSOR_TAG=... -P this file
include("${SOURCE_DIR}/packaging/SourceDateEpoch.cmake")
keyloom_source_date_epoch(epoch "${SOURCE_DIR}")
# string(TIMESTAMP) writes the time SOURCE_DATE_EPOCH gives; UTC, so that every machine that
# builds one commit writes the same date and hour.
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
string(TIMESTAMP KEYLOOM_BUILD_DATE "%Y/%m/%d" UTC)
string(TIMESTAMP KEYLOOM_BUILD_DATE_TIME "%Y/%m/%d %H:%M:%S" UTC)
set(KEYLOOM_PROCESSOR_TAG "${PROCESSOR_TAG}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
