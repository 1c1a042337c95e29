# The fuzz targets: NAME_fuzzer.cpp beside this file, their seeds in corpus/NAME/.
set(TEBRISOL_FUZZ_TARGETS whole_number real_number dialogue_steps)
