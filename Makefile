# The commands of the README. Everything else is CMake presets.
.PHONY: run test build bench clean format fuzz install docs

# Where `make install` puts the library, headers, tool and man page.
PREFIX ?= /usr/local

# Builds configure a preset once and say nothing unless they fail; CMDCODE_JOBS
# sets the number of jobs (default: one per core). See scripts/lib/build.sh.
run:
	@bash scripts/build.sh release
	@./build/release/app/cmdcode

test:
	@bash scripts/test.sh

build:
	@bash scripts/build.sh debug

# Every fuzz target for FUZZ_SECONDS (default 30) from its seed corpus.
FUZZ_SECONDS ?= 30
fuzz:
	@FUZZ_SECONDS="$(FUZZ_SECONDS)" bash scripts/fuzz.sh

install:
	@bash scripts/build.sh release
	@cmake --install build/release --prefix "$(PREFIX)"

# The API reference from the public headers: build/docs/html/index.html.
docs:
	@bash scripts/docs.sh

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

# Ours against the peers, one table of ratios at the end (scripts/bench.sh).
bench:
	@bash scripts/bench.sh

clean:
	rm -rf build
