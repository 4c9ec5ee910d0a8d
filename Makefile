# Thin wrapper around CMake: `make`, `make test`, `make run`, `make bench`, `make install`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# `make install PREFIX=/usr DESTDIR=/tmp/root`: DESTDIR reaches cmake --install from the
# environment, where make puts a variable given on its command line.
PREFIX ?= /usr/local
# Extra CMake options for the first configure, e.g. -DTOVA_WARNINGS_AS_ERRORS=ON (CI).
CMAKE_ARGS ?=

.PHONY: all configure test run bench fuzz install package screenshots clean format

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_ARGS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Starts the utility in a made-up working directory, build/demo, copied from demo/ when absent.
run: all
	@test -d $(BUILD)/demo || cp -R demo $(BUILD)/demo
	cd $(BUILD)/demo && TOVA_DRIVE_A="$$PWD/drive-a" TOVA_DRIVE_B="$$PWD/drive-b" \
	  TOVA_PRINTER="$$PWD/printer.out" ../tovacfg

bench: configure
	cmake --build $(BUILD) --target tovacfg tova_bench
	$(BUILD)/tova_bench

install: all
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, $(BUILD)/tovacfg_<version>_<arch>.deb.
package: all
	cd $(BUILD) && cpack -G DEB

# The pictures of the screens in docs/screens, which the README shows.
screenshots: all
	$(BUILD)/tova_screenshot docs/screens

# Each fuzz target runs for FUZZ_SECONDS under ASan and UBSan; a crash or a broken property
# stops it and leaves the input in $(FUZZ_BUILD)/crash-*. The corpus grows in $(FUZZ_BUILD).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := key_decoder settings_loader field_editor output_writer command_line
fuzz:
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || \
	  CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DTOVA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  seeds=fuzz/seeds/$$t; [ -d $$seeds ] || seeds=; \
	  if $(FUZZ_BUILD)/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	      -artifact_prefix=$(FUZZ_BUILD)/$$t- $(FUZZ_BUILD)/corpus/$$t $$seeds \
	      >$(FUZZ_BUILD)/$$t.log 2>&1; then \
	    echo "fuzz $$t: $$(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' $(FUZZ_BUILD)/$$t.log)"; \
	  else \
	    tail -n 40 $(FUZZ_BUILD)/$$t.log; echo "fuzz $$t: FAILED (input in $(FUZZ_BUILD)/$$t-*)"; exit 1; \
	  fi; \
	done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
