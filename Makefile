# The two commands of the README. Everything else is CMake presets.
.PHONY: run test build clean format fuzz

run:
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j "$$(nproc)"
	@./build/release/app/cmdcode

test:
	@bash scripts/test.sh

build:
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j "$$(nproc)"

# Every fuzz target for FUZZ_SECONDS (default 30) from its seed corpus.
FUZZ_SECONDS ?= 30
fuzz:
	@FUZZ_SECONDS="$(FUZZ_SECONDS)" bash scripts/fuzz.sh

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
