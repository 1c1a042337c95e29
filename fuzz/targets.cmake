# The fuzz targets, the one list of them, each as NAME:MAX_LEN: NAME_fuzzer.cpp beside this
# file, its seeds in corpus/NAME/, and the longest input libFuzzer may make for it.
set(TEBRISOL_FUZZ_TARGETS
    whole_number:4096
    real_number:4096
    dialogue_steps:65536)

# The names alone.
set(TEBRISOL_FUZZ_NAMES ${TEBRISOL_FUZZ_TARGETS})
list(TRANSFORM TEBRISOL_FUZZ_NAMES REPLACE ":.*" "")
