BUILD_DIR ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRANKSCOUT_WERROR=ON
PACKAGE_DIR ?= build-package
SANITIZE_BUILD_DIR ?= build-sanitize
FUZZ_SECONDS ?= 60
# The tests mostly wait on the fake web and on timers, so CTest runs one per core at once.
TEST_JOBS ?= $(shell nproc)

.PHONY: run test build configure deps package clean sanitize-configure sanitize-build test-sanitize fuzz

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

# Builds only what it starts: the two programs, not the tests and benchmarks.
run: configure
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display found (DISPLAY is not set); Rankscout needs a desktop session." >&2; \
	  exit 1; \
	fi
	cmake --build $(BUILD_DIR) --target Rankscout Updater
	$(BUILD_DIR)/bin/Rankscout.exe

test: build
	cd $(BUILD_DIR) && ctest -j$(TEST_JOBS) --output-on-failure --timeout 600

# The .deb: a package build for /usr with Debian's hardening flags, then what
# lintian says of it (its errors fail the build).
package: deps
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
	  -DRANKSCOUT_PACKAGE_BUILD=ON -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_DIR) --target package
	lintian --info $(PACKAGE_DIR)/rankscout_*.deb

# One clang build for the sanitizers and the fuzzers: the product is compiled
# once with ASan, UBSan and libFuzzer's coverage, and both the test suite and
# the fuzz targets link it.
sanitize-configure: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ \
	  -DRANKSCOUT_SANITIZE=ON -DRANKSCOUT_FUZZ=ON -DRANKSCOUT_BENCHMARKS=OFF

sanitize-build: sanitize-configure
	cmake --build $(SANITIZE_BUILD_DIR)

# The whole suite under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: sanitize-build
	cd $(SANITIZE_BUILD_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest -j$(TEST_JOBS) --output-on-failure --timeout 900

# Each libFuzzer target in fuzz/ for FUZZ_SECONDS.
fuzz: sanitize-configure
	cmake --build $(SANITIZE_BUILD_DIR) --target fuzzers
	scripts/run-fuzzers $(SANITIZE_BUILD_DIR)/bin $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(PACKAGE_DIR) $(SANITIZE_BUILD_DIR)
