# make run   - install what is missing, build, lay out build/app/ and start the program there
# make test  - install what is missing, build and run every test
# make bench - build and run the benchmarks (BENCH_MOVEMENTS=1000000 for the pages at a million)
# make serve - serve the stand-in web service on 127.0.0.1 for trying the online features
# make fuzz  - build the fuzzers (JSON, CSV, language files, dates, templates, search bounds) with clang
#              and sanitizers and run each FUZZ_SECONDS (60)
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build program run test bench fuzz layout serve clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone: make run needs neither the tests nor the benchmarks.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tallyro

layout: program
	@scripts/layout-app.sh $(BUILD)

run: layout
	@scripts/run-app.sh $(BUILD)

# The stand-in web service in build/peer/, its settings in the laid-out
# application folder; serves until Ctrl-C.
serve: deps
	@scripts/serve.sh $(BUILD)

# Tests make their temporary application folders in memory when they can:
# the database files are synced on every write.
TEST_TMPDIR ?= $(shell [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo /tmp)

test: build
	@cd $(BUILD) && TMPDIR=$(TEST_TMPDIR) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The page cases run on the 200,000-movement sample; BENCH_MOVEMENTS=1000000
# runs them on a million (the sample is generated first, about half a minute).
BENCH_MOVEMENTS ?= 200000
bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; TALLYRO_BENCH_MOVEMENTS=$(BENCH_MOVEMENTS) $$b --benchmark_min_time=0.5 || exit 1; done

FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS   := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS

FUZZ_TARGETS := json csv language dates template search_bounds

fuzz: deps
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYRO_FUZZ=ON \
		-DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)"
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus/$$t || exit 1; \
		dict=; [ -f fuzz/$$t.dict ] && dict=-dict=fuzz/$$t.dict; \
		echo "== fuzz_$$t"; \
		$(FUZZ_BUILD)/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$dict \
			$(FUZZ_BUILD)/corpus/$$t fuzz/seeds/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD)
