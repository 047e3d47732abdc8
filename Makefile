# The targets, one line each, and the variables; `make` alone and `make help` print these lines.
# make help          print these lines
# make run           install what is missing, build the release configuration (build/release), run zb
# make test          install what is missing, build with ASan and UBSan (build/asan), run every test
# make bench         install what is missing, build the release configuration with the benchmarks
# make format        apply the tree's clang-format style
# make format-check  check the tree's clang-format style
# make fuzz          install clang if missing, build the libFuzzer targets (build/fuzz), run each in turn
# make reach         build the host with gcov (build/reach), run the corpus, print what its runs reach
# make clean         delete build/: the release, sanitized and fuzz trees, with the fuzz findings
# JOBS=N             jobs at once, for the build and ctest (default: the machine's cores)
# WERROR=ON          make test and make fuzz: every compiler warning is an error, as CI builds
# FUZZ_SECONDS=N     make fuzz: how long each target runs (default 60); a finding fails the run
# FUZZ_BUILD_TYPE=T  make fuzz: the fuzz build's CMake build type (default RelWithDebInfo)
# The fuzz targets are those of the readers of the design, the settings, the ini file and the options, of
# the stand-in configuration, of the Tcl arguments, of the reconfiguration settings and of the host's whole
# flow; their findings go to build/fuzz/findings.
JOBS ?= $(shell nproc)
TEST_BUILD := build/asan
RUN_BUILD := build/release
FUZZ_BUILD := build/fuzz
REACH_BUILD := build/reach
FUZZ_SECONDS ?= 60
FUZZ_BUILD_TYPE ?= RelWithDebInfo
WERROR ?= OFF

.PHONY: help setup test run bench fuzz reach clean format format-check
.DEFAULT_GOAL := help

help:
	@sed -n 's/^# \(\(make [a-z]\|[A-Z_]*=\).*\)/\1/p' $(firstword $(MAKEFILE_LIST))

setup:
	@./scripts/setup.sh

test: setup
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGXLINK_SANITIZE=ON -DGXLINK_WARNINGS_AS_ERRORS=$(WERROR)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

run: setup
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGXLINK_BUILD_TESTS=OFF
	cmake --build $(RUN_BUILD) -j $(JOBS) --target gxlink-host
	$(RUN_BUILD)/bin/gxlink-host --example zb

bench: setup
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGXLINK_BUILD_TESTS=OFF
	cmake --build $(RUN_BUILD) -j $(JOBS)

format: setup
	./scripts/check_format.sh --fix

format-check: setup
	./scripts/check_format.sh

fuzz:
	@./scripts/setup.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(FUZZ_BUILD_TYPE) -DGXLINK_FUZZ=ON \
		-DGXLINK_BUILD_TESTS=OFF -DGXLINK_BUILD_BENCH=OFF -DGXLINK_WARNINGS_AS_ERRORS=$(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_design_reader fuzz_settings_reader fuzz_tcl_args \
		fuzz_reconfig_settings fuzz_ini_reader fuzz_cfg_reader fuzz_options fuzz_host_flow
	./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

reach: setup
	cmake -S . -B $(REACH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGXLINK_COVERAGE=ON -DGXLINK_BUILD_TESTS=OFF \
		-DGXLINK_BUILD_BENCH=OFF
	cmake --build $(REACH_BUILD) -j $(JOBS) --target gxlink-host
	python3 scripts/reach.py $(REACH_BUILD)

clean:
	rm -rf build
