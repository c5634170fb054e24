# The two ways in: `make test` builds with the sanitizers and passes the tests;
# `make run` builds the program and starts it.
JOBS ?= $(shell nproc)
TEST_BUILD := build/test
# `make run` and `make bench` share one release tree, configured alike, so that either
# rebuilds only what changed; `make run` builds the program alone.
RUN_BUILD := build/release
# `make install` builds in a tree of its own: its prefix is compiled into the program, and a
# change of it would rebuild the release tree from scratch.
INSTALL_BUILD := build/install
PACKAGE_BUILD := build/package
# Where `make install` puts Ondrel; the program looks for its help file there.
PREFIX ?= /usr/local

.PHONY: deps test run build bench install package clean

deps:
	./scripts/install-deps.sh

# The developers' build: sanitizers on, and warnings are errors. A test that fails fails the
# run; none is run a second time.
test: deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DONDREL_SANITIZE=ON \
	      -DONDREL_WERROR=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DONDREL_TESTS=OFF
	cmake --build $(RUN_BUILD) -j $(JOBS) --target ondrel

run: build
	./scripts/run.sh $(RUN_BUILD)

bench: deps
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DONDREL_TESTS=OFF
	cmake --build $(RUN_BUILD) -j $(JOBS)
	./scripts/bench-setup.sh
	./scripts/bench.sh $(RUN_BUILD)

install: deps
	cmake -S . -B $(INSTALL_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DONDREL_TESTS=OFF \
	      -DONDREL_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	cmake --install $(INSTALL_BUILD)

# A Debian package in build/package, for /usr: apt install ./build/package/ondrel_*.deb
# Built with Debian's flags, every hardening feature on (fortify, stack protector, PIE, relro,
# bind now); CMake reads no CPPFLAGS, so they go in front of the compilers' own.
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DONDREL_TESTS=OFF \
	      -DONDREL_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	      -DCMAKE_C_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CFLAGS)" \
	      -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS)" \
	      -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack

clean:
	rm -rf build
