# Writes the service worker of the hosted page (service-worker.js.in) with the files that it keeps
# and a digest of their contents. Run as a script by the build, once the files are made:
#   cmake -DWEB_DIR=build/web -DTEMPLATE=... -DOUTPUT=... -DFILES='index.html|page.js|...' -P ...
string(REPLACE "|" ";" FILES "${FILES}")
set(listing "")
set(digests "")
foreach(file IN LISTS FILES)
  file(SHA256 ${WEB_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  if(NOT listing STREQUAL "")
    string(APPEND listing ", ")
  endif()
  string(APPEND listing "'${file}'")
endforeach()
set(files "[${listing}]")
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 16 digest)
# Only a changed worker is written, so that a build that changed nothing leaves browsers alone.
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
