# Writes a text file of some kilobytes that compresses well.
set(text "")
foreach(i RANGE 1 200)
  string(APPEND text "line ${i}: the quick brown fox jumps over the lazy dog\r\n")
endforeach()
file(WRITE ${OUT} "${text}")
