# make run  — install what is missing, build the release configuration, run the stand-in fitter
# make test — install what is missing, build with AddressSanitizer and UBSan, run every test; WERROR=ON
#             (as CI runs it) makes every compiler warning an error
# make format / make format-check — apply / check the tree's clang-format style
# make fuzz — install clang if missing, build the readers' (design, settings, ini, options), the stand-in
#             configuration's, the Tcl arguments', the reconfiguration settings' and the whole host flow's
#             libFuzzer targets, run each for FUZZ_SECONDS (default 60) one after the other; findings go to
#             build/fuzz/findings, and a finding fails the run
JOBS ?= $(shell nproc)
TEST_BUILD := build/asan
RUN_BUILD := build/release
FUZZ_BUILD := build/fuzz
FUZZ_SECONDS ?= 60
WERROR ?= OFF

.PHONY: setup test run bench fuzz clean format format-check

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
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGXLINK_FUZZ=ON \
		-DGXLINK_BUILD_TESTS=OFF -DGXLINK_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_design_reader fuzz_settings_reader fuzz_tcl_args \
		fuzz_reconfig_settings fuzz_ini_reader fuzz_cfg_reader fuzz_options fuzz_host_flow
	./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf build
