# Writes OUT as the page PAGE with the tag <script src="NAME"></script> replaced by the script
# NAME itself, inline: the head runs it without waiting for a fetch.
# Usage: cmake -DOUT=... -DPAGE=... -DSCRIPT=.../NAME -P inline_script.cmake
get_filename_component(name ${SCRIPT} NAME)
file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
set(tag "<script src=\"${name}\"></script>")
string(FIND "${page}" "${tag}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "inline_script: ${PAGE} has no ${tag}")
endif()
string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
file(WRITE ${OUT}.new "${page}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
