# Writes the self-test data folder: cmake -DSRC=<testdata> -DOUT=<folder> -P make_testdata.cmake
# The folder is made anew, so that a file removed from the sources does not
# stay behind.
file(REMOVE_RECURSE ${OUT})
file(COPY ${SRC}/ DESTINATION ${OUT})
# Fixed bytes for the digest suite: a carriage return, a tab and a Ctrl-Z
# (the byte that ends a file read in text mode on some systems) among text;
# TestMd5 holds the digest of exactly these bytes.
string(ASCII 13 _cr)
string(ASCII 10 _lf)
string(ASCII 9 _tab)
string(ASCII 26 _eof)
file(WRITE ${OUT}/base/file_calcola_md5.qv3
  "Digest test file, read one byte at a time.${_cr}${_lf}"
  "Second line${_tab}after a tab${_cr}${_lf}"
  "${_eof}Bytes after a Ctrl-Z belong to the file too.${_lf}")
file(TOUCH ${OUT}/.stamp)
