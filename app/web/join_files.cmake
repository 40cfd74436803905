# Writes OUT as the files of PARTS one after the other.
# Usage: cmake -DOUT=... -DPARTS=a|b -P join_files.cmake
string(REPLACE "|" ";" parts "${PARTS}")
set(joined "")
foreach(part ${parts})
    file(READ ${part} text)
    string(APPEND joined "${text}")
endforeach()
file(WRITE ${OUT}.new "${joined}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
