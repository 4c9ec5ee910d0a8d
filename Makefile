# Thin wrapper around CMake: `make`, `make test`, `make run`, `make bench`, `make install`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# `make install PREFIX=/usr DESTDIR=/tmp/root`: DESTDIR reaches cmake --install from the
# environment, where make puts a variable given on its command line.
PREFIX ?= /usr/local
# Extra CMake options, e.g. -DTOVA_WARNINGS_AS_ERRORS=ON (CI). Given and different from those
# of the last configure, or when that configure failed, the build directory is configured
# afresh with them; not given, the build keeps the options it has.
CMAKE_ARGS ?=
# `make test` installs the Debian packages it needs; INSTALL_DEPS=no only names them.
INSTALL_DEPS ?= yes
# The program and what is installed beside it, without the tests and their library.
PROGRAM_TARGETS := tovacfg tova_man_page tova_changelog
# The options of the last configure that succeeded, one a line.
CONFIGURED := $(BUILD)/.configure-args

.PHONY: all configure test program run bench fuzz install uninstall package screenshots clean format \
  windows windows-test windows-package windows-syntax golden

all: configure
	cmake --build $(BUILD) -j $(JOBS)

# A configure that failed leaves a cache behind that cmake cannot always use again (a compiler
# not found stays not found), and options dropped from CMAKE_ARGS would stay in it; so every
# configure that is not a plain re-run starts from no cache and no compiler checks. The objects
# stay: what was built with the same flags is not built again. The options are compared as the
# shell splits them for cmake.
configure:
	@scripts/deps check build
	@if [ ! -f $(BUILD)/Makefile ] || [ ! -f $(CONFIGURED) ] || \
	    { $(if $(strip $(CMAKE_ARGS)),true,false) && \
	      [ "$$(printf '%s\n' $(CMAKE_ARGS))" != "$$(cat $(CONFIGURED))" ]; }; then \
	  rm -rf $(BUILD)/CMakeCache.txt $(BUILD)/CMakeFiles/[0-9]* $(CONFIGURED); \
	  cmake -S . -B $(BUILD) $(CMAKE_ARGS) && printf '%s\n' $(CMAKE_ARGS) >$(CONFIGURED); \
	fi

# The packages first, then a build that has the tests (cmake runs again where GoogleTest was
# not installed at the last configure); every skipped test is listed with its reason, also
# after a failure.
test:
	@scripts/deps $(if $(filter no,$(INSTALL_DEPS)),check,install) build test
	@$(MAKE) --no-print-directory configure
	@grep -qsx 'TOVA_TESTS:INTERNAL=ON' $(BUILD)/CMakeCache.txt || cmake $(BUILD) >/dev/null
	@grep -qsx 'TOVA_TESTS:INTERNAL=ON' $(BUILD)/CMakeCache.txt || \
	  { echo "the tests are not configured in $(BUILD) (BUILD_TESTING=OFF?)" >&2; exit 1; }
	@$(MAKE) --no-print-directory all
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS); status=$$?; \
	  cd $(CURDIR) && scripts/skipped-tests $(BUILD); exit $$status

# As GNU builds have it.
.PHONY: check
check: test

program: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAM_TARGETS)

# Starts the utility in a made-up working directory, build/demo, copied from demo/ when absent.
run: program
	@test -d $(BUILD)/demo || cp -R demo $(BUILD)/demo
	cd $(BUILD)/demo && TOVA_DRIVE_A="$$PWD/drive-a" TOVA_DRIVE_B="$$PWD/drive-b" \
	  TOVA_PRINTER="$$PWD/printer.out" ../tovacfg

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target tovacfg tova_bench
	$(BUILD)/tova_bench

# The install rules strip the program, as a package has it. What is put is recorded, DESTDIR
# included, for `make uninstall`: cmake's own manifest leaves DESTDIR out, and every package
# built (and every test that installs) writes it again. The directories it makes are added
# to a record of their own, kept until the uninstall.
install: program
	TOVA_INSTALL_DIRS_RECORD=$(abspath $(BUILD))/installed-dirs.txt \
	  cmake --install $(BUILD) --prefix "$(PREFIX)"
	@awk '{ print ENVIRON["DESTDIR"] $$0 }' $(BUILD)/install_manifest.txt >$(BUILD)/installed-files.txt

# Removes the files the last `make install` put and the directories of this program's own that
# it leaves empty.
uninstall:
	cmake --build $(BUILD) --target uninstall

# The Debian package, $(BUILD)/tovacfg_<version>_<arch>.deb, the same bytes on every run of the
# same sources: its time stamps are the last commit's.
package: program
	cd $(BUILD) && cpack -G DEB

# The source tarball $(BUILD)/tovacfg-<version>.tar.gz of the last commit, the same bytes on
# every run. cmake runs again first, so that a build directory configured before the target
# existed has it.
.PHONY: dist
dist: configure
	@cmake $(BUILD) >/dev/null
	@cmake --build $(BUILD) --target dist

# The pictures of the screens in docs/screens, which the README shows.
screenshots: configure
	cmake --build $(BUILD) -j $(JOBS) --target tova_screenshot
	$(BUILD)/tova_screenshot docs/screens

# Each fuzz target runs for FUZZ_SECONDS under ASan and UBSan; a crash or a broken property
# stops it and leaves the input in $(FUZZ_BUILD)/crash-*. The corpus grows in $(FUZZ_BUILD).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := key_decoder settings_loader field_editor output_writer command_line
fuzz:
	@scripts/deps $(if $(filter no,$(INSTALL_DEPS)),check,install) build fuzz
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

# The Windows console program, cross-built with mingw-w64: $(WINDOWS_BUILD)/tovacfg.exe. Its
# tests run under wine in a prefix of the build's own ($(WINDOWS_BUILD)/wine, made once).
# CMAKE_ARGS given and different from the last configure's configure it afresh, as for $(BUILD).
WINDOWS_BUILD ?= build-windows
windows:
	@scripts/deps $(if $(filter no,$(INSTALL_DEPS)),check,install) windows
	@if [ ! -f $(WINDOWS_BUILD)/Makefile ] || [ ! -f $(WINDOWS_BUILD)/.configure-args ] || \
	    { $(if $(strip $(CMAKE_ARGS)),true,false) && \
	      [ "$$(printf '%s\n' $(CMAKE_ARGS))" != "$$(cat $(WINDOWS_BUILD)/.configure-args)" ]; }; then \
	  rm -rf $(WINDOWS_BUILD)/CMakeCache.txt $(WINDOWS_BUILD)/.configure-args; \
	  cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake $(CMAKE_ARGS) && \
	  printf '%s\n' $(CMAKE_ARGS) >$(WINDOWS_BUILD)/.configure-args; \
	fi
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The real tovacfg.exe is then run side by side with this build's program in tmux, by an
# end-to-end test of this build.
windows-test: windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target tova_windows_tests
	@cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS) -L windows
	@if [ ! -f $(WINDOWS_BUILD)/tovacfg.exe ]; then \
	  echo "windows-test: tovacfg.exe is not built (see the cmake output): no smoke test" >&2; \
	else \
	  $(MAKE) --no-print-directory configure && \
	  cmake --build $(BUILD) -j $(JOBS) --target tovacfg tova_e2e_tests && \
	  TOVA_WINDOWS_SMOKE=1 TOVA_WINDOWS_BUILD=$(WINDOWS_BUILD) $(BUILD)/tova_e2e_tests --gtest_filter='WindowsConsole*'; \
	fi

# $(WINDOWS_BUILD)/tovacfg-<version>-windows-x64.zip, the same bytes on every run of the same
# sources.
windows-package: windows
	@scripts/windows-package $(WINDOWS_BUILD) \
	  $$(sed -n 's/^project(tovacfg VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The main menu's first frame as each terminal receives it (tests/platform/golden), written anew:
# after a change to the main menu or the frame writer that is meant to change those bytes.
golden: configure
	cmake --build $(BUILD) -j $(JOBS) --target tova_unit_tests
	TOVA_WRITE_GOLDEN=1 $(BUILD)/tova_unit_tests --gtest_filter='TermReplay.TheMainMenuFirstFrame*'
	git status --short tests/platform/golden

# Every source outside the platform folders (src/platform, src/posix, src/windows) and the
# composition root (src/app/main.cpp) through the Windows compiler, syntax only: what is left
# to a port is the platform's, and this keeps it so.
MINGW_CXX ?= x86_64-w64-mingw32-g++
PORTABLE_SOURCES = $(filter-out src/platform/% src/posix/% src/windows/% src/app/main.cpp,\
  $(sort $(wildcard src/*/*.cpp)))
windows-syntax:
	@scripts/deps $(if $(filter no,$(INSTALL_DEPS)),check,install) windows
	@failed=0; for f in $(PORTABLE_SOURCES); do \
	  $(MINGW_CXX) -std=c++20 -fsyntax-only -Isrc -DTOVA_VERSION='"0"' $$f || { echo "windows-syntax: $$f"; failed=1; }; \
	done; exit $$failed

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
