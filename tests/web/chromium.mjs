// Debian's Chromium, headless, drawing WebGL2 on SwiftShader (the CPU); a phone's screen for the
// pages the browser test and the first-frame measure open.
import {chromium} from 'playwright-core';

export const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

export function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args});
}
