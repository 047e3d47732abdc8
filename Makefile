# make run  — install what is missing, build the release configuration, run the stand-in fitter
# make test — install what is missing, build with AddressSanitizer and UBSan, run every test
# make format / make format-check — apply / check the tree's clang-format style
JOBS ?= $(shell nproc)
TEST_BUILD := build/asan
RUN_BUILD := build/release

.PHONY: setup test run bench clean format format-check

setup:
	@./scripts/setup.sh

test: setup
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGXLINK_SANITIZE=ON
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

clean:
	rm -rf build
