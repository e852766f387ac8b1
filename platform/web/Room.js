// The page's side of a room of ituma_server: the site's ituma_room.js,
// which Page.js loads on a room's page only, before the program starts. A
// page opened with ?room=new makes a
// room, one opened with ?room=CODE (the link it shows) joins it: the page
// keeps the WebSocket to the server, hands the program the display lines it
// brings (the program replays them into its own screen, with this device's
// scale, palette and live region) and sends the program's keys and presses.
// It says itself, in the page's language, the link to send, whom the game
// waits for, and when the other player has left or come back.

var ItumaRoom = (function () {
  'use strict';

  const words = {
    en: {
      send: 'Send this link to the other player:',
      copy: 'Copy the link',
      copied: 'Copied',
      share: 'Share',
      you: {south: 'You play SOUTH.', north: 'You play NORTH.', watch: 'You are watching.'},
      waiting: {south: 'Waiting for SOUTH.', north: 'Waiting for NORTH.', either: 'Waiting for either player.'},
      yourTurn: 'Your turn.',
      left: {south: 'SOUTH has left; the game waits for them.', north: 'NORTH has left; the game waits for them.'},
      back: {south: 'SOUTH is back.', north: 'NORTH is back.'},
      full: 'The server holds as many rooms as it can; try again later.',
      error: 'The server says: ',
      lost: 'The connection to the room was lost. Open the link again to take your seat back.',
      connecting: 'Joining the room\u2026',
    },
    fr: {
      send: 'Envoyez ce lien \u00e0 l\u2019autre joueur\u00a0:',
      copy: 'Copier le lien',
      copied: 'Copi\u00e9',
      share: 'Partager',
      you: {south: 'Vous jouez SUD.', north: 'Vous jouez NORD.', watch: 'Vous regardez la partie.'},
      waiting: {south: 'On attend SUD.', north: 'On attend NORD.', either: 'On attend l\u2019un ou l\u2019autre joueur.'},
      yourTurn: '\u00c0 vous de jouer.',
      left: {south: 'SUD est parti\u00a0; la partie l\u2019attend.', north: 'NORD est parti\u00a0; la partie l\u2019attend.'},
      back: {south: 'SUD est de retour.', north: 'NORD est de retour.'},
      full: 'Le serveur a autant de salles qu\u2019il peut en tenir\u00a0; r\u00e9essayez plus tard.',
      error: 'Le serveur r\u00e9pond\u00a0: ',
      lost: 'La connexion \u00e0 la salle est perdue. Rouvrez le lien pour reprendre votre place.',
      connecting: 'Connexion \u00e0 la salle\u2026',
    },
  };

  const params = new URLSearchParams(window.location.search);
  const wanted = params.get('room');
  const isActive = wanted !== null;
  // The page's edition, from its name (en.html, fr.html).
  const match = /([a-z]{2})\.html$/.exec(window.location.pathname);
  const edition = match ? match[1] : 'en';
  const say = words[edition] || words.en;

  let socket = null;
  let lines = [];
  let isLost = false;
  let seat = '';
  let code = '';
  let status = null;
  let refused = false;  // the server said why it closes

  function panel() {
    let box = document.getElementById('room');
    if (box) return box;
    box = document.createElement('section');
    box.id = 'room';
    status = document.createElement('p');
    status.id = 'room-status';
    status.setAttribute('aria-live', 'polite');
    box.appendChild(status);
    const canvas = document.getElementById('screen');
    if (canvas && canvas.parentNode) {
      canvas.parentNode.insertBefore(box, canvas.nextSibling);
    } else {
      document.body.appendChild(box);
    }
    return box;
  }

  function tell(text) {
    panel();
    status.textContent = text;
  }

  function pageLink(roomCode) {
    const url = new URL(window.location.href);
    url.search = '?room=' + roomCode;
    url.hash = '';
    return url.href;
  }

  // The link to send, once the room is made here: the link itself, a button
  // that copies it and, where the browser has one, the system's share sheet.
  function offerLink(roomCode) {
    const box = panel();
    if (document.getElementById('room-link')) return;
    const href = pageLink(roomCode);
    const line = document.createElement('p');
    line.id = 'room-offer';
    line.appendChild(document.createTextNode(say.send + ' '));
    const link = document.createElement('a');
    link.id = 'room-link';
    link.href = href;
    link.textContent = href;
    line.appendChild(link);
    const copy = document.createElement('button');
    copy.type = 'button';
    copy.id = 'room-copy';
    copy.textContent = say.copy;
    copy.addEventListener('click', function () {
      const done = function () {
        copy.textContent = say.copied;
      };
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(href).then(done, function () {});
      }
    });
    line.appendChild(document.createTextNode(' '));
    line.appendChild(copy);
    if (navigator.share) {
      const share = document.createElement('button');
      share.type = 'button';
      share.id = 'room-share';
      share.textContent = say.share;
      share.addEventListener('click', function () {
        navigator.share({title: 'ITUMA', url: href}).catch(function () {});
      });
      line.appendChild(document.createTextNode(' '));
      line.appendChild(share);
    }
    box.insertBefore(line, box.firstChild);
  }

  // The server cuts off a device that sends more than 20 messages a second
  // after a burst of 40; a key held down repeats faster, and a script types
  // faster still. Past 15 a second after a burst of 30 the keys wait their
  // turn here, in order, the oldest 30 kept, as a full keyboard buffer keeps
  // its keys and drops the rest.
  const kBurst = 30;
  const kPerSecond = 15;
  let allowance = kBurst;
  let lastSent = performance.now();
  const held = [];
  let flushing = null;
  function flush() {
    flushing = null;
    const now = performance.now();
    allowance = Math.min(kBurst, allowance + (kPerSecond * (now - lastSent)) / 1000);
    lastSent = now;
    if (!socket || socket.readyState !== WebSocket.OPEN) held.length = 0;  // gone with the connection
    while (held.length > 0 && allowance >= 1) {
      allowance -= 1;
      socket.send(held.shift());
    }
    if (held.length > 0) flushing = setTimeout(flush, Math.ceil(((1 - allowance) * 1000) / kPerSecond));
  }
  function queue(message) {
    if (held.length >= kBurst) return;
    held.push(message);
    if (flushing === null) flush();
  }

  function tokenKey(roomCode) {
    return 'ituma-seat-' + roomCode;
  }

  function hello() {
    if (wanted === 'new' || wanted === '') return 'hello 1 ' + edition + ' new';
    let token = '';
    try {
      token = window.localStorage.getItem(tokenKey(wanted)) || '';
    } catch (e) {
      token = '';  // no storage: a new seat, or a watcher's
    }
    return 'hello 1 ' + edition + ' join ' + wanted + (token ? ' ' + token : '');
  }

  // One line from the server: the room's events are the page's; the rest
  // goes to the program.
  function take(line) {
    const words = line.split(' ');
    switch (words[0]) {
      case 'room': {
        code = words[1] || '';
        // A reload of the page takes the seat back rather than making a room.
        if (wanted !== code) window.history.replaceState(null, '', pageLink(code));
        if (wanted === 'new' || wanted === '') offerLink(code);
        return;
      }
      case 'seat':
        seat = words[1] || '';
        try {
          if (words[2]) window.localStorage.setItem(tokenKey(code), words[2]);
        } catch (e) {
          // the seat lasts as long as this page
        }
        tell(say.you[seat] || '');
        return;
      case 'waiting': {
        const side = words[1];
        tell((say.you[seat] || '') + ' ' + (side === seat ? say.yourTurn : say.waiting[side] || ''));
        return;
      }
      case 'left':
        tell(say.left[words[1]] || '');
        return;
      case 'back':
        tell(say.back[words[1]] || '');
        return;
      case 'full':
        refused = true;
        tell(say.full);
        return;
      case 'error':
        refused = true;
        tell(say.error + line.slice(6));
        return;
      default:
        lines.push(line);
    }
  }

  function connect() {
    tell(say.connecting);
    const scheme = window.location.protocol === 'https:' ? 'wss://' : 'ws://';
    const joining = wanted !== 'new' && wanted !== '';
    socket = new WebSocket(scheme + window.location.host + '/room' +
        (joining ? '?room=' + encodeURIComponent(wanted) : ''));
    socket.addEventListener('open', function () {
      socket.send(hello());
    });
    socket.addEventListener('message', function (event) {
      if (typeof event.data !== 'string') return;
      for (const line of event.data.split('\n')) {
        if (line !== '') take(line);
      }
      ItumaPage.wake();
    });
    socket.addEventListener('close', function () {
      isLost = true;
      if (!refused) tell(say.lost);
      ItumaPage.wake();
    });
  }

  const room = {
    active: function () {
      return isActive;
    },
    // The display lines that came since the last call, one a line.
    take: function () {
      const text = lines.join('\n');
      lines = [];
      return text;
    },
    waiting: function () {
      return lines.length > 0 || isLost;
    },
    lost: function () {
      return isLost && lines.length === 0;
    },
    send: function (message) {
      if (socket && socket.readyState === WebSocket.OPEN) queue(message);
    },
    start: function () {
      if (!isActive) return;
      if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', connect);
      } else {
        connect();
      }
    },
  };
  room.start();
  return room;
})();
