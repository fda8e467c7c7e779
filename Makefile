# The two everyday commands: `make run` and `make test`.
BUILD      := build
TEST_BUILD := build/sanitize
JOBS       ?= $(shell nproc)
ARGS       ?=
PREFIX     ?= /usr/local
DESTDIR    ?=
# How long `make test` runs each fuzz target; `scripts/fuzz SECONDS [TARGET]` runs longer.
FUZZ_SECONDS ?= 5

.PHONY: run test fuzz bench deps build build-tests install format clean

run: build
	./$(BUILD)/ridehop $(ARGS)

test: build-tests
	cd $(TEST_BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

fuzz: deps
	JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

bench: build
	./$(BUILD)/ridehop_bench $(ARGS)

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DRIDEHOP_TESTS=OFF > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-tests: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRIDEHOP_SANITIZE=ON -DRIDEHOP_BENCH=OFF > /dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)

# The release build into $(DESTDIR)$(PREFIX): bin/ridehop and share/ridehop/data.
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
