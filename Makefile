# Thin wrapper around CMake: `make`, `make test`, `make run`, `make bench`, `make install`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# `make install PREFIX=/usr DESTDIR=/tmp/root`: DESTDIR reaches cmake --install from the
# environment, where make puts a variable given on its command line.
PREFIX ?= /usr/local
# Extra CMake options for the first configure, e.g. -DTOVA_WARNINGS_AS_ERRORS=ON (CI).
CMAKE_ARGS ?=

.PHONY: all configure test run bench install package screenshots clean format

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

clean:
	rm -rf $(BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
